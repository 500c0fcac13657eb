#include "common/text/field_reader.h"

#include "common/text/number_text.h"
#include "common/text/strings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varnel {
namespace {

constexpr const char* EndedEarly = "the file ends too early";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

bool IsSpace(char c) {
    return IsBlank(c) || IsLineEnd(c);
}

/// Removes the characters at the start of the text that pass the test, and returns them.
template <typename Test>
std::string_view TakeWhile(std::string_view& text, Test test) {
    const std::string_view taken(text.begin(), std::ranges::find_if_not(text, test));
    text.remove_prefix(taken.size());
    return taken;
}

} // namespace

std::string_view FieldReader::Line() {
    if (rest_.empty())
        throw FormatError(EndedEarly);
    std::string_view line = TakeWhile(rest_, [](char c) { return c != '\n'; });
    if (!rest_.empty())
        rest_.remove_prefix(1);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

std::string FieldReader::Text() {
    // Where only commas and line ends separate, an empty line is an empty text.
    TakeWhile(rest_, blanks_ == Blanks::Separate ? IsSpace : IsBlank);
    if (!rest_.starts_with('"')) {
        std::string text(Field());
        std::erase(text, '\t');
        return text;
    }
    const std::size_t closing = rest_.find('"', 1);
    if (closing == std::string_view::npos)
        throw FormatError("a text lacks its closing quote");
    std::string text(rest_.substr(1, closing - 1));
    rest_.remove_prefix(closing + 1);
    SkipSeparator();
    return text;
}

long double FieldReader::Number() {
    return NumberUpTo(LargestInFile<long double>);
}

double FieldReader::Double() {
    return static_cast<double>(NumberUpTo(LargestInFile<double>));
}

int FieldReader::Integer() {
    return NearestInteger(NumberUpTo(std::numeric_limits<int>::max()));
}

bool FieldReader::AtEnd() const {
    return std::ranges::all_of(rest_, IsSpace);
}

std::string_view FieldReader::Field() {
    if (rest_.empty())
        throw FormatError(EndedEarly);
    const bool blanksSeparate = blanks_ == Blanks::Separate;
    const std::string_view field =
        TakeWhile(rest_, [=](char c) { return c != ',' && !IsLineEnd(c) && !(blanksSeparate && IsBlank(c)); });
    SkipSeparator();
    return field;
}

long double FieldReader::NumberUpTo(long double largest) {
    TakeWhile(rest_, IsSpace);
    const std::string_view field = Field();
    const auto number = ReadWholeNumber(field);
    if (!number)
        throw FormatError(Quoted(CutText(field, 40)) + " is not a number");
    if (std::fabs(*number) > largest)
        throw FormatError("the number " + CutText(field, 40) + " is too large");
    return *number;
}

void FieldReader::SkipSeparator() {
    TakeWhile(rest_, IsBlank);
    if (rest_.starts_with(Crlf))
        rest_.remove_prefix(2);
    else if (!rest_.empty() && (rest_[0] == ',' || IsLineEnd(rest_[0])))
        rest_.remove_prefix(1);
}

} // namespace varnel
