#include "main/titration/ui/wizard_controls.h"

#include "common/forms/controls.h"
#include "common/forms/icons.h"
#include "common/forms/qt_text.h"
#include "common/text/number_mask.h"
#include "common/text/number_text.h"

#include <cmath>

namespace varnel {
namespace {

constexpr int MarkSize = 24;
constexpr int SpareColumn = 4;
enum StepMode { Add, Multiply };

/// Single precision hides the rounding error of the division, so that a half always goes to the even neighbour.
double WholeSteps(double steps) {
    constexpr double exactInSingle = 1 << 23;
    return std::nearbyint(steps < exactInSingle ? static_cast<float>(steps) : steps);
}

QString CountText(double steps) {
    return ToQt(SpacedNumber(WholeSteps(steps)));
}

} // namespace

QString TitrValueText(long double value) {
    return LocalNumberText(FormatByMask(value, ScientificMask(3)));
}

TitrValueEdit::TitrValueEdit(const char* name, std::function<void()> onChange) : SelectingEdit(name) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFixedWidth(fontMetrics().horizontalAdvance("0") * 17);
    connect(this, &QLineEdit::textChanged, this, std::move(onChange));
}

double TitrValueEdit::Value() const {
    return static_cast<double>(TypedNumber(text()));
}

ValidityMark::ValidityMark(const QString& name) {
    setObjectName(name);
    setFixedSize(MarkSize, MarkSize);
    SetValid(false);
}

void ValidityMark::SetValid(bool valid) {
    setPixmap(Icon(valid ? "confirm" : "cancel").pixmap(MarkSize, MarkSize));
    setAccessibleName(valid ? "In order" : "Not in order");
}

RadioGroup::RadioGroup(QObject* parent, const QStringList& captions, std::function<void()> onClick)
    : QButtonGroup(parent) {
    for (int position = 0; position < captions.size(); ++position)
        addButton(new QRadioButton(captions[position]), position);
    if (onClick)
        connect(this, &QButtonGroup::idClicked, this, std::move(onClick));
}

QBoxLayout* RadioGroup::Arrange(QBoxLayout::Direction direction) const {
    auto* box = new QBoxLayout(direction);
    box->setSpacing(direction == QBoxLayout::LeftToRight ? 16 : 2);
    for (QAbstractButton* radio : buttons())
        box->addWidget(radio);
    box->addStretch();
    return box;
}

void RadioGroup::Uncheck() {
    setExclusive(false);
    for (QAbstractButton* radio : buttons())
        radio->setChecked(false);
    setExclusive(true);
}

void RadioGroup::SetVisible(bool visible) {
    for (QAbstractButton* radio : buttons())
        radio->setVisible(visible);
}

ChoiceList::ChoiceList(const QString& name, std::function<void()> onChoice) {
    setObjectName(name);
    connect(this, &QListWidget::itemSelectionChanged, this, [this, notify = std::move(onChoice)] {
        if (Chosen() != NoIndex)
            notify();
    });
}

void ChoiceList::AddChoice(const std::string& text, int index) {
    (new QListWidgetItem(ToQt(text), this))->setData(Qt::UserRole, index);
}

void ChoiceList::ListComponents(const Database& database, ComponentType type) {
    scrollToTop();
    clear();
    for (const int component : database.ComponentRange(type))
        AddChoice(database.Components[component].Name, component);
}

int ChoiceList::Chosen() const {
    const QList<QListWidgetItem*> rows = selectedItems();
    return rows.isEmpty() ? NoIndex : rows.front()->data(Qt::UserRole).toInt();
}

void RunCountLine::AddTo(QGridLayout& grid, int row) {
    count_->setObjectName("runs");
    Show({});
    grid.addWidget(caption_, row, 0);
    QLayout* line = Row({count_, mark_, Stretch{}});
    line->setSpacing(10);
    grid.addLayout(line, row, 1, 1, SpareColumn);
}

void RunCountLine::Show(const Series& series, std::optional<double> outerSteps) {
    const double steps = StepsToFinalValue(series);
    const bool valid = steps > 0 && std::isfinite(steps);
    QString text = valid ? CountText(steps) : "(error or inconsistent input)";
    if (valid && outerSteps)
        text += " (total:" + CountText(steps * WholeSteps(*outerSteps)) + ")";
    count_->setText(text);
    mark_->SetValid(valid);
}

void RunCountLine::SetEnabled(bool enabled) {
    caption_->setEnabled(enabled);
    count_->setEnabled(enabled);
}

RouteFields::RouteFields(QObject* owner, const std::function<void()>& onChange)
    : mode_(new RadioGroup(owner, {"Add a number", "Multiply by a number"},
                           [this, onChange] {
                               FollowMode();
                               onChange();
                           })),
      step_(new TitrValueEdit("step", onChange)) {
    FollowMode();
}

void RouteFields::AddTo(QGridLayout& grid, int firstRow) {
    stepCaption_->setBuddy(step_);
    grid.addWidget(caption_, firstRow, 0);
    grid.addLayout(mode_->Arrange(QBoxLayout::LeftToRight), firstRow, 1, 1, SpareColumn);
    grid.addWidget(stepCaption_, firstRow + 1, 0);
    grid.addWidget(step_, firstRow + 1, 1);
    runs_.AddTo(grid, firstRow + 2);
}

void RouteFields::ChooseAdding() {
    mode_->button(Add)->setChecked(true);
    FollowMode();
}

void RouteFields::FocusStepOnChoice() {
    QObject::connect(mode_, &QButtonGroup::idClicked, step_, qOverload<>(&QWidget::setFocus));
}

void RouteFields::SetEnabled(bool enabled) {
    caption_->setEnabled(enabled);
    for (QAbstractButton* radio : mode_->buttons())
        radio->setEnabled(enabled);
}

Series RouteFields::Between(const TitrValueEdit& initial, const TitrValueEdit& final) const {
    return {initial.Value(), final.Value(), mode_->checkedId() == Add, step_->Value()};
}

void RouteFields::FollowMode() {
    stepCaption_->setText(mode_->checkedId() == Multiply ? "Factor:" : "Stepsize:");
    stepCaption_->setEnabled(IsChosen());
    step_->setEnabled(IsChosen());
    runs_.SetEnabled(IsChosen());
}

QGridLayout* MakeFieldGrid() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    grid->setColumnMinimumWidth(0, 120);
    grid->setColumnStretch(SpareColumn, 1);
    return grid;
}

void KeepPlaceWhenHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

} // namespace varnel
