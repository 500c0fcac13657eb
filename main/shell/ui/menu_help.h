#pragma once

#include <QFrame>

class QLabel;
class QMenu;
class QMenuBar;

namespace varnel {

/// The help context of the menus as a whole; those of the single menus follow it in their order.
inline constexpr int MenusHelpContext = 1000;

/// The tip that explains the highlighted menu item. F1 opens the manual at the page of that item's menu.
class MenuHelp : public QFrame {
public:
    MenuHelp(QWidget& window, QMenuBar& bar);

    /// Every menu with explained items has to be watched.
    void Watch(QMenu& menu);
    /// `text` is empty for an item that has none.
    void Explain(QMenu& menu, QAction& item, const QString& text, int context);
    void ExplainTitle(QAction& title, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetText(const QString& text, int context);
    /// The last position at which the tip is still wholly on the screen.
    int Rightmost() const;
    void ShowAt(const QPoint& place);
    void Dismiss();
    void OpenManual();
    /// Whether a menu is open, or the keyboard walks along the closed ones.
    bool MenusInUse() const;
    /// Every key and click of the program, while the tip is shown.
    bool WatchInput(QObject* watched, QEvent* event);

    QMenuBar& bar_;
    QLabel* text_;
    int context_ = MenusHelpContext;
    QObject* inputWatch_ = nullptr;
};

} // namespace varnel
