#include "main/printing/printer_target.h"

#include "common/forms/qt_text.h"
#include "common/text/strings.h"

#include <QLibrary>
#include <QPainter>
#include <QPrinterInfo>

namespace varnel {
namespace {

using Draw = std::function<Status(QPrinter&, QPainter&)>;

void Prepare(QPrinter& printer, PageOrientation orientation) {
    printer.setDocName("Varnel Atlas output");
    printer.setCreator("Varnel Atlas");
    printer.setColorMode(QPrinter::Color);
    printer.setPageOrientation(orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
    printer.setFullPage(true);
}

Status Paint(QPrinter& printer, const Draw& draw) {
    QPainter painter;
    if (!painter.begin(&printer))
        return Failure{"The print job could not be started."};
    if (Status drawn = draw(printer, painter); !drawn)
        return drawn;
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return Failure{"The print job could not be completed."};
    return {};
}

Outcome<std::string> PaintPdf(const QPageSize& paper, PageOrientation orientation, const Draw& draw) {
    const auto folder = TemporaryFolder::Create();
    if (!folder)
        return Failure{"Could not make a temporary folder: " + folder.Reason() + "."};
    const Path file = folder->Location() / "output.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(PathText(file));
    printer.setPageSize(paper);
    Prepare(printer, orientation);
    if (const Status painted = Paint(printer, draw); !painted)
        return Failure{painted.Reason()};

    // Qt does not notice a full disk, but the file then lacks its last line.
    auto bytes = ReadFileBytes(file);
    if (!bytes || !Trim(*bytes, " \r\n").ends_with("%%EOF"))
        return Failure{"Could not write the pages to " + folder->Location().string() + ". Is the disk full?"};
    return bytes;
}

/// Qt hands a job to CUPS without looking at the answer. The library remembers its last one for each thread.
Status SpoolerAnswer() {
    constexpr int firstErrorStatus = 0x0400; // RFC 8011, appendix B
    QLibrary cups("cups", 2);
    const auto status = reinterpret_cast<int (*)()>(cups.resolve("cupsLastError"));
    const auto text = reinterpret_cast<const char* (*)()>(cups.resolve("cupsLastErrorString"));
    if (status == nullptr || text == nullptr || status() < firstErrorStatus)
        return {};
    return Failure{text() != nullptr ? text() : "The printer refused the job."};
}

} // namespace

// A print queue's name never holds a slash.
bool IsPdfPrinter(std::string_view name) {
    return EndsWithIgnoringCase(name, ".pdf") && Contains(name, "/");
}

Outcome<std::unique_ptr<QPrinter>> AttachPrinter(const PrintSettings& settings) {
    std::unique_ptr<QPrinter> printer;
    if (IsPdfPrinter(settings.Printer)) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFileName(ToQt(settings.Printer));
        printer->setPageMargins({});
    } else if (settings.Printer.empty()) {
        return Failure{"There is no default printer. Choose a printer or a PDF file in the window \"Print output\"."};
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(ToQt(settings.Printer));
        if (info.isNull())
            return Failure{"The printer " + Quoted(settings.Printer) + " is not known on this computer."};
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    Prepare(*printer, settings.Orientation);
    return printer;
}

Status PrintPages(const PrintSettings& settings, const Draw& draw) {
    const auto printer = AttachPrinter(settings);
    if (!printer)
        return printer.Error();
    // For a system printer this is a rehearsal: a job cannot be taken back once its first page is drawn.
    const auto pdf = PaintPdf((*printer)->pageLayout().pageSize(), settings.Orientation, draw);
    if (!pdf)
        return pdf.Error();

    if (IsPdfPrinter(settings.Printer)) {
        if (const Status written = WriteFileSafely(settings.Printer, *pdf); !written)
            return Failure{"Could not write " + settings.Printer + ": " + written.Reason() + "."};
        return {};
    }
    if (Status painted = Paint(**printer, draw); !painted)
        return painted;
    return SpoolerAnswer();
}

} // namespace varnel
