#pragma once

#include "main/printing/print_settings.h"

#include <QFontMetricsF>

#include <functional>
#include <stdexcept>

class QPainter;
class QPrinter;

namespace varnel {

/// The margins and the font leave no room for what has to be printed.
class NoRoomOnPage : public std::runtime_error {
public:
    NoRoomOnPage()
        : runtime_error("The margins and the font leave too little room on the page. Choose smaller margins or a "
                        "smaller font.") {}
};

/// The sizes of type, as multiples of the chosen font's.
inline constexpr double TitleScale = 1.6;
inline constexpr double HeadingScale = 1.3;
inline constexpr double BodyScale = 1;
inline constexpr double SmallScale = 0.8;

/// One size of the chosen font on the printer. Lengths are in mm.
class PrintFont {
public:
    PrintFont(const PrintSettings& settings, double scale, const QPrinter& printer);

    const QFont& Font() const { return font_; }
    double Width(const QString& text) const { return metrics_.horizontalAdvance(text) / pixelsPerMm_; }
    double LineHeight() const { return metrics_.height() / pixelsPerMm_; }
    double Ascent() const { return metrics_.ascent() / pixelsPerMm_; }

private:
    QFont font_;
    QFontMetricsF metrics_;
    double pixelsPerMm_;
};

/// Splits a text without line breaks into lines of at most `width`: at a blank, after a hyphen or, failing both, inside
/// the word. An empty text is one empty line.
QStringList WrapText(QString text, double width, const std::function<double(const QString&)>& measure);

/// Fills pages from the top down, each with its header and closing rule. Positions are in mm from the sheet's top left
/// corner. Throws NoRoomOnPage rather than begin page after page.
class PageWriter {
public:
    /// Begins page 1. `onPage` is told the number of each page that begins.
    PageWriter(QPrinter& printer, QPainter& painter, const PrintSettings& settings, std::function<void(int)> onPage);

    const PrintSettings& Settings() const { return settings_; }
    PrintFont MakeFont(double scale) const { return {settings_, scale, printer_}; }
    int PageNumber() const { return pageNumber_; }
    double Left() const { return area_.left(); }
    double TextWidth() const { return area_.width(); }
    double Y() const { return y_; }
    /// Down to the bottom margin.
    double Room() const { return area_.bottom() - y_; }
    /// On an empty page.
    double PageRoom() const { return area_.bottom() - top_; }
    bool Fits(double height) const;
    void Advance(double height) { y_ += height; }

    /// Running text, wrapped over lines and pages.
    void PrintTextLines(const QString& text, const PrintFont& font);
    void PrintTextLines(std::string_view text, double scale = BodyScale);
    /// An empty line, which never begins a page of its own.
    void SkipLine();
    /// Text that waits for what follows it, so that the two begin on the same page.
    void PrintHeading(std::string_view text, double scale);
    /// Prints the waiting headings, on a new page unless there is so much room under them.
    void EnsureRoom(double height);
    void NewPage();
    /// Rules off the last page.
    void Finish();

    void DrawText(QPointF topLeft, const QString& text, const PrintFont& font);
    void DrawLine(QPointF from, QPointF to, Qt::PenStyle style = Qt::SolidLine);
    void DrawFrame(const QRectF& frame);
    void DrawBar(const QRectF& bar);

    // For what is drawn in the printer's own pixels.
    QPainter& Painter() { return painter_; }
    double PixelsPerMm() const { return pixelsPerMm_; }
    QRectF ToPixels(const QRectF& rectangle) const;

private:
    struct Line {
        QString Text;
        PrintFont Font;
    };

    std::vector<Line> Wrap(const QString& text, const PrintFont& font) const;
    void PrintLine(const Line& line);
    void MakeRoom(double height);
    void PrintPageHeader();
    void SetPen(Qt::PenStyle style);

    QPrinter& printer_;
    QPainter& painter_;
    const PrintSettings& settings_;
    std::function<void(int)> onPage_;
    double pixelsPerMm_;
    QRectF area_; ///< inside the margins
    int pageNumber_ = 0;
    double top_ = 0; ///< below the page header
    double y_ = 0;
    std::vector<Line> headings_;
};

} // namespace varnel
