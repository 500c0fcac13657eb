#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace varnel {

/// A file's text does not follow its format. Readers catch this and return it as their reason.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Takes the fields of a text one by one, whatever its line layout. A field ends at a comma or a line end; a text
/// field stands between double quotes and may hold both. Every read throws FormatError when its field is not there.
class FieldReader {
public:
    /// Whether a blank ends a field as well, as it does in the database files.
    enum class Blanks { Separate, BelongToField };

    /// The text must outlive the reader.
    FieldReader(std::string_view text, Blanks blanks) : rest_(text), blanks_(blanks) {}

    /// The rest of the current line, as it stands.
    std::string_view Line();
    std::string Text();
    /// A finite number.
    long double Number();
    /// A number within the range of double.
    double Double();
    /// A number within the range of int, taken to the nearest integer.
    int Integer();

    /// Only blanks and line ends are left.
    bool AtEnd() const;

private:
    std::string_view Field();
    long double NumberUpTo(long double largest);
    void SkipSeparator();

    std::string_view rest_;
    Blanks blanks_;
};

} // namespace varnel
