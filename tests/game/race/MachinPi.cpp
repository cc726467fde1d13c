/*
 * Works out digits of pi with whole-number arithmetic on numbers split into limbs of nine decimal
 * digits. MachinPiDigits chooses the number of limbs, sums two arctangent series through
 * ArctanInverse and writes the limbs out as text. The helpers change their first argument in place
 * and expect operands with equally many limbs.
 */
#include "tests/game/race/MachinPi.h"

#include <cstdint>
#include <vector>

namespace TestSupport {

namespace {
constexpr std::uint32_t BASE = 1'000'000'000; // nine decimal digits a limb
constexpr int LIMB_DIGITS = 9;
constexpr int GUARD_LIMBS = 2; // absorbs the truncation of every series term

// limbs[0] is the integer part, then fraction limbs, most significant first.
using Fixed = std::vector<std::uint32_t>;

// Long division from the top limb down. The remainder is below the divisor, so each quotient limb
// stays below BASE. Each limb is read before it is written, so quotient and value may be the same
// number.
void DivideInto(Fixed& quotient, const Fixed& value, std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        std::uint64_t current = remainder * BASE + value[i];
        quotient[i] = static_cast<std::uint32_t>(current / divisor);
        remainder = current % divisor;
    }
}

void Add(Fixed& sum, const Fixed& term) {
    std::uint32_t carry = 0;
    for (std::size_t i = sum.size(); i-- > 0;) {
        // At most 999,999,999 twice plus a carry of 1, which still fits 32 bits.
        std::uint32_t digit = sum[i] + term[i] + carry;
        carry = digit >= BASE ? 1 : 0;
        sum[i] = digit - carry * BASE;
    }
}

// The difference must not be smaller than the term, since a borrow out of the top limb is lost.
void Subtract(Fixed& difference, const Fixed& term) {
    std::uint32_t borrow = 0;
    for (std::size_t i = difference.size(); i-- > 0;) {
        std::uint32_t subtrahend = term[i] + borrow;
        borrow = difference[i] < subtrahend ? 1 : 0;
        difference[i] = difference[i] + borrow * BASE - subtrahend;
    }
}

void Multiply(Fixed& value, std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::size_t i = value.size(); i-- > 0;) {
        std::uint64_t product = static_cast<std::uint64_t>(value[i]) * factor + carry;
        value[i] = static_cast<std::uint32_t>(product % BASE);
        carry = product / BASE;
    }
}

bool IsZero(const Fixed& value) {
    for (std::uint32_t limb : value) {
        if (limb != 0) {
            return false;
        }
    }
    return true;
}

// atan(1/x) = 1/x - 1/(3x^3) + 1/(5x^5) - ...
Fixed ArctanInverse(std::uint32_t x, std::size_t limbs) {
    Fixed power(limbs, 0);
    power[0] = 1;
    DivideInto(power, power, x);
    Fixed sum = power;
    Fixed term(limbs, 0);
    // Each round divides power by x², so it reaches zero once the next term is too small for the
    // limbs, and that ends the loop. The sign starts with a subtraction and flips each round.
    for (std::uint32_t n = 3, sign = 1; !IsZero(power); n += 2, sign ^= 1) {
        DivideInto(power, power, x * x);
        DivideInto(term, power, n);
        if (sign == 1) {
            Subtract(sum, term);
        } else {
            Add(sum, term);
        }
    }
    return sum;
}
} // namespace

std::string MachinPiDigits(int count) {
    // Rounds up to whole limbs: 5000 digits need 556 fraction limbs, and with the integer limb and
    // two guards that makes 559.
    std::size_t limbs = 1 + static_cast<std::size_t>((count + LIMB_DIGITS - 1) / LIMB_DIGITS) + GUARD_LIMBS;
    Fixed pi = ArctanInverse(5, limbs);
    // Computes 4 × (4 atan(1/5) - atan(1/239)), which equals Machin's formula and keeps every step
    // positive.
    Multiply(pi, 4);
    Subtract(pi, ArctanInverse(239, limbs));
    Multiply(pi, 4);

    std::string digits = std::to_string(pi[0]);
    for (std::size_t i = 1; i < pi.size(); ++i) {
        std::string limb = std::to_string(pi[i]);
        // Leading zeros have to be put back: a limb of 42 stands for 000000042.
        digits += std::string(LIMB_DIGITS - limb.size(), '0') + limb;
    }
    return digits.substr(0, static_cast<std::size_t>(count));
}

} // namespace TestSupport
