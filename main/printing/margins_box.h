#pragma once

#include <QGroupBox>
#include <QPageLayout>

#include <optional>

namespace varnel {

class PagePreview;

/// Four bars that set the margins, around a picture of the page.
class MarginsBox : public QGroupBox {
public:
    /// The bars change `margins` (in mm), which must outlive the box.
    explicit MarginsBox(QMarginsF& margins);

    /// The printer's sheet with its non-printable strips; nothing when the printer is unknown.
    void ShowPaper(const std::optional<QPageLayout>& paper);

private:
    QLayout* CreateBar(const char* name, Qt::Orientation direction, double value, void (QMarginsF::*set)(qreal));

    QMarginsF& margins_;
    PagePreview* preview_;
};

} // namespace varnel
