/*
 * Scrambles bytes, turns them back and writes scrambled data to the folder. Encoding XORs each
 * byte with the key byte at its position modulo the key length and then rotates left; decoding
 * undoes this in reverse order, rotating right before the XOR. The hexadecimal functions wrap the
 * binary ones, so both forms carry the same bytes. Reading needs the same key and the same count
 * modulo 8 as writing.
 */
#include "library/persistence/AppDataSerializationXOREncrypt.h"

#include <stdexcept>

namespace Orvalis::Serialization {

namespace {

// In C++ the remainder keeps the sign, so -3 % 8 would be -3 and an invalid shift; negative counts
// are refused instead. 11 gives 3 and 8 gives 0.
int RotationBits(int circulateCount) {
    if (circulateCount < 0) {
        throw std::invalid_argument("rotation count must not be negative: " + std::to_string(circulateCount));
    }
    return circulateCount % 8;
}

// The key index is taken modulo the key's size, which must not be zero. Without data the loops
// never run, so an empty key passes.
void RequireKey(std::string_view XORString, size_t dataSize) {
    if (XORString.empty() && dataSize > 0) {
        throw std::invalid_argument("the XOR key is empty");
    }
}

// The value is widened to int, so with bits 0 the shift by 8 is valid, adds 0 and leaves the value
// unchanged. With bits 3, 0x81 gives 0x408 | 0x04, cut to 0x0C.
std::uint8_t RotateLeft(std::uint8_t value, int bits) {
    return static_cast<std::uint8_t>((value << bits) | (value >> (8 - bits)));
}

std::uint8_t RotateRight(std::uint8_t value, int bits) {
    return static_cast<std::uint8_t>((value << (8 - bits)) | (value >> bits));
}

int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    throw std::invalid_argument(std::string("not a hexadecimal digit: '") + digit + "'");
}

} // namespace

void AppDataSerializationXOREncrypt::SaveEncryptedData(const std::string& filename,
                                                       std::string_view encryptedData) const {
    Folder().WriteText(filename, encryptedData);
}

void AppDataSerializationXOREncrypt::SaveEncryptedBinaryData(const std::string& filename,
                                                             std::span<const std::uint8_t> gameData) const {
    Folder().WriteBytes(filename, gameData);
}

Bytes AppDataSerializationXOREncrypt::EncodeStringAsBinary(std::string_view toEnc, std::string_view XORString,
                                                           int circulateCount) {
    int bits = RotationBits(circulateCount);
    RequireKey(XORString, toEnc.size());
    Bytes output(toEnc.size());
    for (size_t i = 0; i < toEnc.size(); ++i) {
        // With key byte 'K' (0x4B) and a rotation of 3, 'A' (0x41) becomes 0x0A after the XOR and
        // 0x50 after the rotation, which EncodeString writes as "50".
        auto x = static_cast<std::uint8_t>(toEnc[i] ^ XORString[i % XORString.size()]);
        output[i] = RotateLeft(x, bits);
    }
    return output;
}

std::string AppDataSerializationXOREncrypt::EncodeString(std::string_view toEnc, std::string_view XORString,
                                                         int circulateCount) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t byte : EncodeStringAsBinary(toEnc, XORString, circulateCount)) {
        text += DIGITS[byte >> 4];
        text += DIGITS[byte & 0x0F];
    }
    return text;
}

std::string AppDataSerializationXOREncrypt::DecodeBinaryAsString(std::span<const std::uint8_t> toDecBytes,
                                                                 std::string_view XORString,
                                                                 int circulateCount) {
    int bits = RotationBits(circulateCount);
    RequireKey(XORString, toDecBytes.size());
    std::string text(toDecBytes.size(), '\0');
    for (size_t i = 0; i < toDecBytes.size(); ++i) {
        // The way back for the same byte: 0x50 rotated right by 3 is 0x0A, and the XOR with 0x4B
        // gives 0x41, 'A'.
        text[i] = static_cast<char>(RotateRight(toDecBytes[i], bits) ^
                                    static_cast<std::uint8_t>(XORString[i % XORString.size()]));
    }
    return text;
}

std::string AppDataSerializationXOREncrypt::DecodeString(std::string_view toDec, std::string_view XORString,
                                                         int circulateCount) {
    // A last unpaired digit is ignored.
    Bytes bytes(toDec.size() / 2);
    for (size_t k = 0; k < bytes.size(); ++k) {
        // The high digit comes first, so "50" is 5 * 16 + 0 = 0x50. HexValue takes lowercase too
        // and throws on anything else, line breaks included.
        bytes[k] = static_cast<std::uint8_t>(HexValue(toDec[2 * k]) * 16 + HexValue(toDec[2 * k + 1]));
    }
    return DecodeBinaryAsString(bytes, XORString, circulateCount);
}

int AppDataSerializationXOREncrypt::RotationCount(std::string_view XORString,
                                                  std::optional<int> circulateCount) {
    // A given 0 counts as given: it means no rotation and is not replaced by the key's length.
    if (circulateCount) {
        return *circulateCount;
    }
    // The key's length in characters, not in UTF-8 bytes.
    int characters = 0;
    for (char byte : XORString) {
        // UTF-8 continuation bytes have the top bits 10 and are skipped, so a key of one two-byte
        // letter and one digit counts 2, not 3.
        if ((static_cast<std::uint8_t>(byte) & 0xC0) != 0x80) {
            ++characters;
        }
    }
    return characters;
}

} // namespace Orvalis::Serialization
