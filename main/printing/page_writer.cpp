#include "main/printing/page_writer.h"

#include "common/forms/qt_text.h"
#include "common/text/number_text.h"

#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

namespace varnel {
namespace {

constexpr double MmPerInch = 25.4;
constexpr double PointsPerInch = 72;
constexpr double LineWidth = 0.15;     // mm
constexpr double GapBelowHeader = 5;   // mm
constexpr double RoundingSlack = 1e-9; // mm; what ends exactly at the margin still fits

QFont ScaledFont(const PrintSettings& settings, double scale, const QPrinter& printer) {
    QFont font = settings.BodyFont();
    font.setPixelSize(std::max(1, static_cast<int>(settings.FontSize * scale * printer.resolution() / PointsPerInch)));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

/// The sheet in whole mm, less the margins; the text's width is whole mm too.
QRectF TextArea(const QPrinter& printer, const QMarginsF& margins) {
    const QSize sheet = printer.pageLayout().fullRect(QPageLayout::Millimeter).size().toSize();
    QRectF area = QRectF({}, sheet).marginsRemoved(margins);
    area.setWidth(NearestInteger(area.width()));
    return area;
}

/// How many leading characters fit, and at least one.
qsizetype CharactersThatFit(const QString& text, double width, const std::function<double(const QString&)>& measure) {
    qsizetype fits = 1;
    for (qsizetype tooMany = text.size(); tooMany - fits > 1;) {
        const qsizetype middle = (fits + tooMany) / 2;
        (measure(text.left(middle)) <= width ? fits : tooMany) = middle;
    }
    return fits < text.size() && text[fits].isLowSurrogate() ? fits + (fits > 1 ? -1 : 1) : fits;
}

} // namespace

PrintFont::PrintFont(const PrintSettings& settings, double scale, const QPrinter& printer)
    : font_(ScaledFont(settings, scale, printer)), metrics_(font_, &printer),
      pixelsPerMm_(printer.resolution() / MmPerInch) {}

QStringList WrapText(QString text, double width, const std::function<double(const QString&)>& measure) {
    QStringList lines;
    while (!text.isEmpty() && measure(text) > width) {
        qsizetype length = CharactersThatFit(text, width, measure);
        if (length < text.size() && text[length] != ' ') {
            const qsizetype lastBreak = std::max(text.lastIndexOf(' ', length - 1), text.lastIndexOf('-', length - 1));
            if (lastBreak >= 0)
                length = lastBreak + 1;
        }
        lines << text.left(length);
        text = text.mid(length).trimmed();
    }
    if (!text.isEmpty() || lines.isEmpty())
        lines << text;
    return lines;
}

PageWriter::PageWriter(QPrinter& printer, QPainter& painter, const PrintSettings& settings,
                       std::function<void(int)> onPage)
    : printer_(printer), painter_(painter), settings_(settings), onPage_(std::move(onPage)),
      pixelsPerMm_(printer.resolution() / MmPerInch), area_(TextArea(printer, settings.Margins)) {
    if (MakeFont(TitleScale).Width("Varnel") > TextWidth())
        throw NoRoomOnPage();
    PrintPageHeader();
}

bool PageWriter::Fits(double height) const {
    return height <= Room() + RoundingSlack;
}

void PageWriter::PrintTextLines(const QString& text, const PrintFont& font) {
    EnsureRoom(0);
    for (const Line& line : Wrap(text, font))
        PrintLine(line);
}

void PageWriter::PrintTextLines(std::string_view text, double scale) {
    PrintTextLines(ToQt(text), MakeFont(scale));
}

void PageWriter::SkipLine() {
    if (!headings_.empty())
        EnsureRoom(0);
    Advance(MakeFont(BodyScale).LineHeight());
}

void PageWriter::PrintHeading(std::string_view text, double scale) {
    std::ranges::move(Wrap(ToQt(text), MakeFont(scale)), std::back_inserter(headings_));
}

void PageWriter::EnsureRoom(double height) {
    double together = height;
    for (const Line& line : headings_)
        together += line.Font.LineHeight();
    if (together <= PageRoom())
        MakeRoom(together);
    for (const Line& line : std::exchange(headings_, {}))
        PrintLine(line);
    MakeRoom(height);
}

void PageWriter::NewPage() {
    Finish();
    printer_.newPage();
    PrintPageHeader();
}

void PageWriter::Finish() {
    DrawLine(area_.bottomLeft(), area_.bottomRight());
}

void PageWriter::DrawText(QPointF topLeft, const QString& text, const PrintFont& font) {
    SetPen(Qt::SolidLine);
    painter_.setFont(font.Font());
    painter_.drawText((topLeft + QPointF(0, font.Ascent())) * pixelsPerMm_, text);
}

void PageWriter::DrawLine(QPointF from, QPointF to, Qt::PenStyle style) {
    SetPen(style);
    painter_.drawLine(from * pixelsPerMm_, to * pixelsPerMm_);
}

void PageWriter::DrawFrame(const QRectF& frame) {
    SetPen(Qt::SolidLine);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(ToPixels(frame));
}

void PageWriter::DrawBar(const QRectF& bar) {
    painter_.fillRect(ToPixels(bar), Qt::black);
}

QRectF PageWriter::ToPixels(const QRectF& rectangle) const {
    return {rectangle.topLeft() * pixelsPerMm_, rectangle.size() * pixelsPerMm_};
}

std::vector<PageWriter::Line> PageWriter::Wrap(const QString& text, const PrintFont& font) const {
    std::vector<Line> lines;
    // Texts from files end their lines with CR LF, or with LF alone.
    static const QRegularExpression lineEnd("\r?\n");
    for (const QString& paragraph : text.split(lineEnd))
        for (const QString& line : WrapText(paragraph, TextWidth(), [&](const QString& s) { return font.Width(s); }))
            lines.push_back({line, font});
    return lines;
}

void PageWriter::PrintLine(const Line& line) {
    MakeRoom(line.Font.LineHeight());
    DrawText({Left(), y_}, line.Text, line.Font);
    Advance(line.Font.LineHeight());
}

void PageWriter::MakeRoom(double height) {
    if (Fits(height))
        return;
    if (height > PageRoom())
        throw NoRoomOnPage();
    NewPage();
}

void PageWriter::PrintPageHeader() {
    onPage_(++pageNumber_);
    // The rules lie on the margins, half of their width outside.
    painter_.setClipRect(ToPixels(area_.adjusted(-LineWidth, -LineWidth, LineWidth, LineWidth)));
    const PrintFont font = MakeFont(SmallScale);
    DrawText(area_.topLeft(), "Page " + QString::number(pageNumber_), font);
    const double rule = area_.top() + font.LineHeight();
    DrawLine({area_.left(), rule}, {area_.right(), rule});
    top_ = y_ = rule + GapBelowHeader;
}

void PageWriter::SetPen(Qt::PenStyle style) {
    painter_.setPen(QPen(Qt::black, LineWidth * pixelsPerMm_, style));
}

} // namespace varnel
