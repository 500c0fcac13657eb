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

char LocaleDecimalSign() {
    return QLocale().decimalPoint() == "," ? ',' : '.';
}

QString LocalNumberText(std::string numberText) {
    return ToQt(WithDecimalSign(std::move(numberText), LocaleDecimalSign()));
}

long double TypedNumber(const QString& text) {
    return ParseLocaleNumber(text.toStdString(), LocaleDecimalSign());
}

std::optional<long double> TypedWholeNumber(const QString& text) {
    return ParseWholeLocaleNumber(text.toStdString(), LocaleDecimalSign());
}

} // namespace varnel
