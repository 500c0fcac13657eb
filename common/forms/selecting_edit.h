#pragma once

#include <QLineEdit>

namespace varnel {

/// An edit in which typing replaces the old text, also after a click.
class SelectingEdit : public QLineEdit {
public:
    explicit SelectingEdit(const char* name);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool enteredByClick_ = false;
};

} // namespace varnel
