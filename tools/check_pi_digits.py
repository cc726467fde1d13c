#!/usr/bin/env python3
"""Checks the digit literal of game/race/PiDigitsLiteral.cpp against pi computed by
a Machin-like arctangent formula (Stormer 1896), a method independent of
the generator's:

    pi/4 = 44 atan(1/57) + 7 atan(1/239) - 12 atan(1/682) + 24 atan(1/12943)

Prints OK or the first wrong position; takes a minute or so for all digits.

    python3 tools/check_pi_digits.py [digit count]
"""

import pathlib
import re
import sys

LITERAL = pathlib.Path(__file__).resolve().parent.parent / "game" / "race" / "PiDigitsLiteral.cpp"
GUARD_DIGITS = 20


def arctan_inverse(x, one):
    """atan(1/x) scaled by `one`, summed until the terms vanish."""
    power = one // x
    total = power
    x_squared = x * x
    n = 1
    sign = -1
    while power:
        power //= x_squared
        n += 2
        total += sign * (power // n)
        sign = -sign
    return total


def machin_digits(count):
    one = 10 ** (count + GUARD_DIGITS)
    quarter = (
        44 * arctan_inverse(57, one)
        + 7 * arctan_inverse(239, one)
        - 12 * arctan_inverse(682, one)
        + 24 * arctan_inverse(12943, one)
    )
    return str(4 * quarter)[:count]


def literal_digits():
    source = LITERAL.read_text(encoding="ascii")
    body = source[source.index("DIGITS[] =") : source.index(";", source.index("DIGITS[] ="))]
    return "".join(re.findall(r'"([0-9]*)"', body))


def main():
    sys.set_int_max_str_digits(0)
    stored = literal_digits()
    count = int(sys.argv[1]) if len(sys.argv) > 1 else len(stored)
    expected = machin_digits(count)
    for position, (got, want) in enumerate(zip(stored[:count], expected), start=1):
        if got != want:
            print(f"FAIL: position {position} holds {got}, pi has {want}")
            return 1
    if len(stored) < count:
        print(f"FAIL: only {len(stored)} digits stored")
        return 1
    print(f"OK: {count} digits of {len(stored)} match")
    return 0


if __name__ == "__main__":
    sys.exit(main())
