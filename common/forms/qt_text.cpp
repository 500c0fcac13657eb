#include "common/forms/qt_text.h"

#include "common/text/number_text.h"

#include <QFile>
#include <QLocale>

namespace varnel {

QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), std::ssize(text)).replace("\r\n", "\n");
}

QString PathText(const Path& path) {
    return QFile::decodeName(path.c_str());
}

Path ToPath(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

std::string LocaleDecimalSign() {
    return DecimalSignOf(QLocale().decimalPoint().toStdString());
}

QString LocalNumberText(std::string_view numberText) {
    return ToQt(WithDecimalSign(numberText, LocaleDecimalSign()));
}

long double TypedNumber(const QString& text) {
    return ParseLocaleNumber(text.toStdString(), LocaleDecimalSign());
}

std::optional<long double> TypedLeadingNumber(const QString& text) {
    return ParseLeadingLocaleNumber(text.toStdString(), LocaleDecimalSign());
}

std::optional<long double> TypedWholeNumber(const QString& text) {
    return ParseWholeLocaleNumber(text.toStdString(), LocaleDecimalSign());
}

} // namespace varnel
