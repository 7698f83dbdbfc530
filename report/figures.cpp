// The figures of the report: decimal rounding of the displayed texts and the minus sign.
#include "report/figures.h"

#include <algorithm>
#include <optional>

#include "report/options.h"
#include "report/utf8.h"

namespace heatload {
namespace {

// A number text taken apart: sign, all its digits, and where the comma falls among them.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    long point = 0;  // digits before the comma; may be negative or beyond the digits
};

// An exponent beyond this is no figure a report rounds.
constexpr long kLargestExponent = 100000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::string_view TakeDigits(std::string_view& text) {
    std::size_t n = 0;
    while (n < text.size() && IsDigit(text[n])) ++n;
    const std::string_view digits = text.substr(0, n);
    text.remove_prefix(n);
    return digits;
}

// Reads [sign] digits [, digits] [E [sign] digits], the forms the program writes and reads.
std::optional<DecimalDigits> Parse(std::string_view text) {
    DecimalDigits number;
    text = Trimmed(text);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        number.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::string_view whole = TakeDigits(text);
    std::string_view fraction;
    if (!text.empty() && text.front() == ',') {
        text.remove_prefix(1);
        fraction = TakeDigits(text);
    }
    if (whole.empty() && fraction.empty()) return std::nullopt;
    long exponent = 0;
    if (!text.empty() && (text.front() == 'E' || text.front() == 'e')) {
        text.remove_prefix(1);
        const bool down = !text.empty() && text.front() == '-';
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
        const std::string_view digits = TakeDigits(text);
        if (digits.empty() || digits.size() > 6) return std::nullopt;
        exponent = std::stol(std::string(digits));
        if (down) exponent = -exponent;
    }
    if (!text.empty() || exponent > kLargestExponent || exponent < -kLargestExponent) {
        return std::nullopt;
    }
    number.digits.assign(whole).append(fraction);
    number.point = static_cast<long>(whole.size()) + exponent;
    return number;
}

// Adds one unit in the last place of a digit string; a carry out of the first digit adds one.
void Increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::string RoundedText(std::string_view text, int decimals) {
    std::optional<DecimalDigits> number = Parse(text);
    if (!number) return std::string(text);
    decimals = std::clamp(decimals, 0, kMostDecimals);
    std::string& digits = number->digits;
    // Zeros in front and behind so that the comma falls inside the digits and the kept places
    // and the deciding digit all exist.
    if (number->point < 1) {
        digits.insert(0, static_cast<std::size_t>(1 - number->point), '0');
        number->point = 1;
    }
    const auto kept = static_cast<std::size_t>(number->point) + static_cast<std::size_t>(decimals);
    if (digits.size() < kept + 1) digits.resize(kept + 1, '0');
    const bool up = digits[kept] >= '5';  // the rest can only add to a half: away from zero
    digits.resize(kept);
    if (up) Increment(digits);
    const std::size_t wholeDigits = digits.size() - static_cast<std::size_t>(decimals);
    std::string whole = digits.substr(0, wholeDigits);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    std::string result = whole;
    if (decimals > 0) result.append(",").append(digits.substr(wholeDigits));
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    return number->negative && !zero ? "-" + result : result;
}

std::string SignificantText(std::string_view text, int digits, int places) {
    const std::optional<DecimalDigits> number = Parse(text);
    if (!number) return std::string(text);
    const std::size_t first = number->digits.find_first_not_of('0');
    if (first == std::string::npos) return std::string(text);  // zero
    // The first significant digit's place: 1 for units, 0 for tenths, −1 for hundredths …
    const long leading = number->point - static_cast<long>(first);
    const long wanted =
        std::max({static_cast<long>(digits) - leading, static_cast<long>(places), 0L});
    const long carried = static_cast<long>(number->digits.size()) - number->point;
    if (carried <= wanted) return std::string(text);
    return RoundedText(text, static_cast<int>(std::min<long>(wanted, kMostDecimals)));
}

QString DocumentNumber(std::string_view text) {
    return FromUtf8(text).replace(QLatin1Char('-'), QChar(0x2212));
}

QString GroupedFigure(const QString& figure) {
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    const qsizetype start = figure.startsWith(QChar(0x2212)) ? 1 : 0;
    qsizetype end = start;
    while (end < figure.size() && isDigit(figure.at(end))) ++end;
    const bool plain = end == figure.size() || figure.at(end) == QLatin1Char(',');
    if (!plain || end - start < 4) return figure;
    QString grouped = figure.left(start);
    for (qsizetype i = start; i < end; ++i) {
        if (i > start && (end - i) % 3 == 0) grouped += QChar(0x00a0);
        grouped += figure.at(i);
    }
    return grouped + figure.mid(end);
}

QString RoundedFigure(std::string_view text, int places) {
    return GroupedFigure(DocumentNumber(RoundedText(text, places)));
}

}  // namespace heatload
