#pragma once

#include "library/persistence/AppDataSerialization.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Orvalis::Serialization {

// Keeps records as JSON scrambled byte by byte: XOR with a repeating key, then a
// left rotation of each byte. The binary form is exactly one byte per byte of
// the UTF-8 JSON text (no header, no checksum); the text form writes each byte
// as two uppercase hexadecimal digits.
//
// Only the rotation count modulo 8 matters. Where the count is optional and
// left out, the key's length in characters is used. The key cycle restarts for
// every call, so the first byte of every file meets the first key byte.
// Failures (unreadable files, text that is not the record's JSON, a bad text
// form, an empty key with data) throw to the caller.
class AppDataSerializationXOREncrypt : public AppDataSerialization {
public:
    using AppDataSerialization::AppDataSerialization;

    template <class T>
    std::optional<T> LoadEncryptedData(const std::string& filename, std::string_view XORString,
                                       std::optional<int> circulateCount = std::nullopt) const {
        auto text = LoadStringData(filename);
        if (!text) {
            return std::nullopt;
        }
        return JsonSerializer::NewFromJsonText<T>(
            DecodeString(*text, XORString, RotationCount(XORString, circulateCount)));
    }

    template <class T>
    std::optional<T> LoadEncryptedBinaryData(const std::string& filename, std::string_view XORString,
                                             std::optional<int> circulateCount = std::nullopt) const {
        auto bytes = LoadBinaryData(filename);
        if (!bytes) {
            return std::nullopt;
        }
        return JsonSerializer::NewFromJsonText<T>(
            DecodeBinaryAsString(*bytes, XORString, RotationCount(XORString, circulateCount)));
    }

    template <class T>
    static std::string EncryptSerializableType(const T& gameData, std::string_view XORString,
                                               std::optional<int> circulateCount = std::nullopt) {
        return EncodeString(JsonSerializer::ToJsonText(gameData), XORString,
                            RotationCount(XORString, circulateCount));
    }

    template <class T>
    static Bytes EncryptSerializableTypeAsBinary(const T& gameData, std::string_view XORString,
                                                 std::optional<int> circulateCount = std::nullopt) {
        return EncodeStringAsBinary(JsonSerializer::ToJsonText(gameData), XORString,
                                    RotationCount(XORString, circulateCount));
    }

    template <class T>
    void SaveAndEncryptData(const std::string& filename, const T& gameData, std::string_view XORString,
                            std::optional<int> circulateCount = std::nullopt) const {
        SaveEncryptedData(filename, EncryptSerializableType(gameData, XORString, circulateCount));
    }

    template <class T>
    void SaveAndEncryptDataAsBinary(const std::string& filename, const T& gameData,
                                    std::string_view XORString,
                                    std::optional<int> circulateCount = std::nullopt) const {
        SaveEncryptedBinaryData(filename,
                                EncryptSerializableTypeAsBinary(gameData, XORString, circulateCount));
    }

    void SaveEncryptedData(const std::string& filename, std::string_view encryptedData) const;
    void SaveEncryptedBinaryData(const std::string& filename, std::span<const std::uint8_t> gameData) const;

    static Bytes EncodeStringAsBinary(std::string_view toEnc, std::string_view XORString, int circulateCount);
    static std::string EncodeString(std::string_view toEnc, std::string_view XORString, int circulateCount);
    static std::string DecodeBinaryAsString(std::span<const std::uint8_t> toDecBytes,
                                            std::string_view XORString, int circulateCount);
    static std::string DecodeString(std::string_view toDec, std::string_view XORString, int circulateCount);

private:
    static int RotationCount(std::string_view XORString, std::optional<int> circulateCount);
};

} // namespace Orvalis::Serialization
