#pragma once

#include "common/forms/selecting_edit.h"
#include "main/data/database.h"
#include "main/titration/series.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include <functional>
#include <optional>

// The controls that the pages of the titration wizard share.

namespace varnel {

/// A concentration as the pages show it: "1.000E-004".
QString TitrValueText(long double value);

/// Holds a number; any other text counts as 0.
class TitrValueEdit : public SelectingEdit {
public:
    TitrValueEdit(const char* name, std::function<void()> onChange);

    double Value() const;
};

/// A tick or a cross; a cross at first.
class ValidityMark : public QLabel {
public:
    explicit ValidityMark(const QString& name);

    void SetValid(bool valid);
};

/// Radio buttons that exclude one another, known by their position.
class RadioGroup : public QButtonGroup {
public:
    RadioGroup(QObject* parent, const QStringList& captions, std::function<void()> onClick = {});

    /// The buttons side by side, or one below the other.
    QBoxLayout* Arrange(QBoxLayout::Direction direction) const;
    void Uncheck();
    void SetVisible(bool visible);
};

/// A list in which one row is chosen, and in which each row stands for an index.
class ChoiceList : public QListWidget {
public:
    /// `onChoice` is called when a row has become the chosen one.
    ChoiceList(const QString& name, std::function<void()> onChoice);

    void AddChoice(const std::string& text, int index);
    /// Replaces the rows by the database's components of this type.
    void ListComponents(const Database& database, ComponentType type);
    /// NoIndex while no row is chosen.
    int Chosen() const;

    QSize sizeHint() const override { return {200, 100}; }
};

/// How many steps a series has, with a mark for whether it makes sense.
class RunCountLine {
public:
    /// Takes a row of the grid.
    void AddTo(QGridLayout& grid, int row);
    /// `outerSteps` is the count of the first variable, when this is the second of a double titration.
    void Show(const Series& series, std::optional<double> outerSteps = {});
    void SetEnabled(bool enabled);
    void HideMark() { mark_->hide(); }

private:
    QLabel* caption_ = new QLabel("Number of runs:");
    QLabel* count_ = new QLabel;
    ValidityMark* mark_ = new ValidityMark("runsMark");
};

/// The way from an initial to a final value: whether to add or to multiply, by how much, and how many steps that takes.
class RouteFields {
public:
    /// Neither adding nor multiplying is chosen at first.
    RouteFields(QObject* owner, const std::function<void()>& onChange);

    /// Takes three rows of the grid.
    void AddTo(QGridLayout& grid, int firstRow);
    void ChooseAdding();
    /// From now on, choosing to add or to multiply puts the cursor in the step's edit.
    void FocusStepOnChoice();
    bool IsChosen() const { return mode_->checkedId() >= 0; }
    /// While it is off, nothing can be chosen or typed.
    void SetEnabled(bool enabled);

    Series Between(const TitrValueEdit& initial, const TitrValueEdit& final) const;
    RunCountLine& RunCount() { return runs_; }

private:
    void FollowMode();

    QLabel* caption_ = new QLabel("How to get there:");
    RadioGroup* mode_;
    QLabel* stepCaption_ = new QLabel;
    TitrValueEdit* step_;
    RunCountLine runs_;
};

inline constexpr const char* RouteNotChosen = "You still need to indicate whether to add or to multiply.";

/// A grid of captions and fields, whose spare room goes to the right.
QGridLayout* MakeFieldGrid();

/// A hidden widget keeps its place, so that nothing moves while a page builds itself up.
void KeepPlaceWhenHidden(QWidget* widget);

} // namespace varnel
