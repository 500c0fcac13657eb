#pragma once

#include <QDialog>

namespace varnel {

/// Runs a modal dialog until it ends, and returns its result. When it ends with the keyboard, the keyboard goes back
/// to the window that opened it; a window manager would hand it to a window of its own choice, such as a pie that the
/// user once cycled to.
int RunModalDialog(QDialog& dialog);

/// The base of the suite's windows. A form lays its controls out with layouts, and ends with `done(result)`.
class Form : public QDialog {
public:
    /// `name` becomes the object name, by which tests find the window.
    Form(const char* name, const QString& caption, QWidget* parent);

    /// Shows the form until it ends, and returns its result (0 for the close box and Escape). The program's other
    /// windows take no input meanwhile, but for the form's own children and the manual.
    int RunModal();
    /// Shows the form beside its parent; it deletes itself when it is closed.
    void ShowModeless();
    /// The same, but the keys stay with the parent.
    void ShowModelessInactive();

    /// Opens at this size, but no smaller than the controls need and no larger than the screen allows.
    void SetPreferredSize(int width, int height);
    /// For a form that has to end by one of its buttons: no close box, and Escape does nothing.
    void RemoveCloseBox();
    /// Adds the maximise box.
    void AllowMaximize();
    /// What F1 and ShowHelp open.
    void SetHelpContext(int context) { helpContext_ = context; }
    void ShowHelp();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool closable_ = true;
    int helpContext_ = 0;
};

} // namespace varnel
