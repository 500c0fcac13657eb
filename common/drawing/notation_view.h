#pragma once

#include "common/drawing/notation_page.h"
#include "common/forms/companion_form.h"

#include <QScrollArea>

namespace varnel {

/// Shows a page of notation, with scroll bars where it does not fit. Its accessible description is the page's text.
class NotationView : public QScrollArea {
public:
    explicit NotationView(QWidget* parent = nullptr);

    void SetPage(NotationPage page);
    /// The size at which the whole page shows, at least `minimumWidth` wide.
    QSize SizeOfPage(int minimumWidth) const;

private:
    class Sheet;
    Sheet* sheet_;
};

/// A window that holds one page of notation, in a view named "notation".
class NotationForm : public CompanionForm {
public:
    NotationForm(const char* name, const QString& caption, QWidget* parent);

    /// Replaces the page and fits the window to it.
    void SetPage(NotationPage page);
    /// Right of the parent, or as far to the right as the screen allows, to keep the parent's controls in sight.
    void MoveBesideParent();

private:
    NotationView* view_;
};

} // namespace varnel
