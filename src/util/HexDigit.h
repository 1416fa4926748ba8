#pragma once
// Hexadecimal digits, as the escapes of the program's text files write them.

namespace vm {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The value of a hexadecimal digit in either case; -1 for any other character.
constexpr int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

static_assert(HexDigitValue('7') == 7 && HexDigitValue('b') == 11 && HexDigitValue('F') == 15 && HexDigitValue('g') == -1);

} // namespace vm
