#pragma once
// What every fuzz target shares: reading its input, reporting a broken property (an abort, which
// libFuzzer records with the input that caused it), and the properties of shown numbers and of
// values brought to n decimals.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/numbers.h"

namespace tolvane::fuzz {

// Ends the run: the property, then what shows it broken.
[[noreturn]] void Fail(std::string_view property, std::string_view detail);
inline void Require(bool holds, std::string_view property, std::string_view detail = {}) {
    if (!holds) Fail(property, detail);
}

// The input as text, cut at every line feed; lines that are not there are empty.
class InputLines {
public:
    InputLines(const std::uint8_t* data, std::size_t size);
    std::string line(std::size_t index) const;
    // Position `index` of line 0 is "1": a choice that is on.
    bool flag(std::size_t index) const;

private:
    std::vector<std::string> m_lines;
};

// A number the windows show: not empty, no inf or nan, no negative zero, and read back by
// TryTextToSingle as a finite single. It holds because every stored value passed ToSinglePrecision
// (which refuses inf and nan), and SingleToText writes zero as "0" and everything else as at most
// 7 significant digits, rounded from a single, in the very grammar TryTextToSingle reads.
void CheckShownNumber(std::string_view text, std::string_view where);

// A converted number shown in plain notation has at most n decimals. Exponent forms (below
// 10^-4, from 10^7 on) lie outside the methods' range: there a subnormal single shows 7 digits,
// beyond its few significant ones.
void CheckShownDecimals(std::string_view text, int n, std::string_view where);

// x brought to n decimals, checked on x's shortest decimal X and the result's shortest decimal R:
// R has at most n decimals; to the nearest, |R - X| is at most half a unit of the n-th decimal
// and an exact half goes away from zero; toward zero, |R| <= |X| < |R| + one unit; toward plus
// infinity, R >= X > R - one unit. A value with n decimals or fewer comes back unchanged.
// They hold because a stored single stands for X, the methods bring X to n decimals in one step
// (4捨5入 for the nearest method, the upper limit and MAX cut, the lower limit and MIN raised), and
// the n-decimal result read back as the nearest single has that very decimal as its shortest one.
// For a negative value the cut goes toward zero, as cutting its text does.
void CheckKept(float x, float kept, int n, DecimalRounding rounding, std::string_view where);

// A file in memory holding the bytes, read from its start: what the batch converter reads its
// lines from. The caller closes it.
int MemoryFile(std::string_view bytes);

// The stored single behind an unconverted text, among the few singles that show that text: the
// one that the rounding at n decimals shows as `converted`. Fails when none does: a converted
// value is the method applied to the very value the unconverted panel shows. The caller then
// checks the pair with CheckKept.
float StoredBehind(std::string_view raw, std::string_view converted, int n,
                   DecimalRounding rounding, std::string_view where);

}  // namespace tolvane::fuzz
