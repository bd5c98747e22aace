#pragma once
// Floating-point text conversions and bit casts where the C++ library lacks them. With a
// library that has floating std::from_chars and std::to_chars (libstdc++), these are those
// very calls; with one that has not (the libc++ of the WebAssembly build), reading goes
// through fast_float and writing through {fmt}, with std::from_chars' and std::to_chars'
// results: the same value, the same digits, the same error codes.

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <version>

// A test build may set it to 0 to check the replacements against the library's own.
#if !defined(TOLVANE_NATIVE_FLOAT_CHARCONV)
#if defined(__cpp_lib_to_chars)
#define TOLVANE_NATIVE_FLOAT_CHARCONV 1
#else
#define TOLVANE_NATIVE_FLOAT_CHARCONV 0
#endif
#endif

#if !TOLVANE_NATIVE_FLOAT_CHARCONV
#include <fast_float/fast_float.h>
#define FMT_HEADER_ONLY
#define FMT_STATIC_THOUSANDS_SEPARATOR ','  // no std::locale: the texts are never localised
#include <fmt/compile.h>
#include <fmt/format.h>
#endif

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace tolvane {

// std::bit_cast, or the compiler's builtin under it.
template <typename To, typename From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

// std::from_chars for a float or a double: the whole accepted form, and
// errc::result_out_of_range (the value left as it was) for a number that overflows or that
// underflows to zero.
template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value,
                                 std::chars_format format = std::chars_format::general) {
    static_assert(std::is_floating_point_v<T>);
#if TOLVANE_NATIVE_FLOAT_CHARCONV
    return std::from_chars(first, last, value, format);
#else
    const auto kind = format == std::chars_format::scientific ? fast_float::chars_format::scientific
                      : format == std::chars_format::fixed    ? fast_float::chars_format::fixed
                                                              : fast_float::chars_format::general;
    T read{};
    const auto r = fast_float::from_chars(first, last, read, kind);
    if (r.ec != std::errc{}) return {r.ptr, r.ec};
    // fast_float gives infinity and zero where std::from_chars reports the range; a text that
    // starts with a digit or a point, after its sign, is a number, not "inf".
    const char* body = first != last && *first == '-' ? first + 1 : first;
    const bool numeric = body != last && (*body == '.' || (*body >= '0' && *body <= '9'));
    if (numeric && std::isinf(read)) return {r.ptr, std::errc::result_out_of_range};
    if (numeric && read == T{0}) {
        for (const char* p = body; p != r.ptr && *p != 'e' && *p != 'E'; ++p)
            if (*p >= '1' && *p <= '9') return {r.ptr, std::errc::result_out_of_range};
    }
    value = read;
    return {r.ptr, std::errc{}};
#endif
}

// std::to_chars for a float or a double in scientific form: the shortest digits that read
// back as the value, or `precision` digits after the point, rounded correctly ("1.0064496e+02",
// "1.006e+02").
template <typename T>
std::to_chars_result ToCharsScientific(char* first, char* last, T value) {
    static_assert(std::is_floating_point_v<T>);
#if TOLVANE_NATIVE_FLOAT_CHARCONV
    return std::to_chars(first, last, value, std::chars_format::scientific);
#else
    // {fmt} writes the shortest digits in fixed or exponent form, as it sees fit; they are
    // moved into scientific form here, d.ddde±XX as std::to_chars writes it.
    char general[64];
    // Formats compiled in: no format-string parser in the program.
    const auto written = fmt::format_to_n(general, sizeof general, FMT_COMPILE("{}"), value);
    const char* end = general + written.size;
    const char* at = general;
    std::string_view sign;
    if (*at == '-') {
        sign = "-";
        ++at;
    }
    // The value is 0.d1d2...dn × 10^(before + exponent): `before` digits stand left of the point.
    char digits[40];
    std::size_t count = 0;
    int before = 0;
    bool point = false;
    for (; at != end && *at != 'e'; ++at) {
        if (*at == '.') {
            point = true;
            continue;
        }
        if (!point) ++before;
        if (count == 0 && *at == '0') {  // a leading zero only moves the point
            --before;
            continue;
        }
        digits[count++] = *at;
    }
    int exponent = 0;
    if (at != end) std::from_chars(at + 1 + (at[1] == '+' ? 1 : 0), end, exponent);
    if (count == 0) {  // zero: 0e+00
        digits[count++] = '0';
        before = 1;
        exponent = 0;
    }
    const int exponentOut = before + exponent - 1;
    while (count > 1 && digits[count - 1] == '0') --count;
    // d.ddde±XX: the digits as they are, the exponent with two digits at least.
    const std::size_t room = static_cast<std::size_t>(last - first);
    const int magnitude = exponentOut < 0 ? -exponentOut : exponentOut;
    const std::size_t needed =
        sign.size() + count + (count > 1 ? 1 : 0) + 2 + (magnitude >= 100 ? 3 : 2);
    if (needed > room) return {last, std::errc::value_too_large};
    char* out = first;
    if (!sign.empty()) *out++ = '-';
    *out++ = digits[0];
    if (count > 1) {
        *out++ = '.';
        std::memcpy(out, digits + 1, count - 1);
        out += count - 1;
    }
    *out++ = 'e';
    *out++ = exponentOut < 0 ? '-' : '+';
    if (magnitude < 10) *out++ = '0';
    return {std::to_chars(out, last, magnitude).ptr, std::errc{}};
#endif
}

template <typename T>
std::to_chars_result ToCharsScientific(char* first, char* last, T value, int precision) {
    static_assert(std::is_floating_point_v<T>);
#if TOLVANE_NATIVE_FLOAT_CHARCONV
    return std::to_chars(first, last, value, std::chars_format::scientific, precision);
#else
    const auto out = fmt::format_to_n(first, static_cast<std::size_t>(last - first),
                                      FMT_COMPILE("{:.{}e}"), value, precision);
    if (out.size > static_cast<std::size_t>(last - first))
        return {last, std::errc::value_too_large};
    return {out.out, std::errc{}};
#endif
}

// std::to_chars for a float or a double in fixed form with `precision` decimals, rounded
// correctly ("25.400").
template <typename T>
std::to_chars_result ToCharsFixed(char* first, char* last, T value, int precision) {
    static_assert(std::is_floating_point_v<T>);
#if TOLVANE_NATIVE_FLOAT_CHARCONV
    return std::to_chars(first, last, value, std::chars_format::fixed, precision);
#else
    const auto out = fmt::format_to_n(first, static_cast<std::size_t>(last - first),
                                      FMT_COMPILE("{:.{}f}"), value, precision);
    if (out.size > static_cast<std::size_t>(last - first))
        return {last, std::errc::value_too_large};
    return {out.out, std::errc{}};
#endif
}

}  // namespace tolvane
