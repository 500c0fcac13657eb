#pragma once

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <functional>

// The controls that most forms need, made the same way everywhere.

namespace varnel {

/// A push button. Enter presses it only while it has the focus, or after `setDefault(true)`.
QPushButton* MakeButton(const QString& caption, std::function<void()> onClick);
/// A square button that shows only a 32-pixel icon. The tooltip is also its accessible name.
QPushButton* MakeImageButton(const char* iconName, const QString& toolTip, std::function<void()> onClick);

/// A label that never takes its text for markup, whatever a file or the user put in it.
QLabel* MakeLabel(const QString& text = {});
/// The same, wrapping at the edge of its place.
QLabel* MakeWrappedLabel(const QString& text = {});
/// A bold label.
QLabel* MakeHeading(const QString& text);
QLabel* MakePicture(const char* iconName, int size);

/// Marks where a Row or Column takes up spare room.
struct Stretch {};

/// A widget, a layout or a Stretch, with its share of the spare room.
struct LayoutItem {
    LayoutItem(QWidget* widget, int share = 0) : Widget(widget), Share(share) {}
    LayoutItem(QLayout* layout, int share = 0) : Layout(layout), Share(share) {}
    LayoutItem(Stretch /*unused*/) : Share(1) {}

    QWidget* Widget = nullptr;
    QLayout* Layout = nullptr;
    int Share = 0;
};

/// `setLayout(Column({{list, 1}, Row({Stretch{}, ok, cancel})}))`
QHBoxLayout* Row(std::initializer_list<LayoutItem> items);
QVBoxLayout* Column(std::initializer_list<LayoutItem> items);
/// A group box around a layout.
QWidget* Group(const QString& title, QLayout* content);

} // namespace varnel
