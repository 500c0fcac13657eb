#include "options/setting_controls.h"

#include "common/forms/controls.h"
#include "common/forms/qt_text.h"
#include "common/text/number_mask.h"
#include "common/text/number_text.h"
#include "common/text/strings.h"
#include "main/results/output_options.h"

#include <QEvent>
#include <QRadioButton>
#include <QSpinBox>

namespace varnel {
namespace {

/// Whatever digits are typed, the box at once holds the nearest number of 0 to 9.
class DecimalsBox : public QSpinBox {
public:
    DecimalsBox() {
        setObjectName("decimals");
        setRange(0, 9);
        setAlignment(Qt::AlignRight);
    }

protected:
    QValidator::State validate(QString& text, int& /*cursor*/) const override {
        if (!std::ranges::all_of(text, [](QChar c) { return c >= '0' && c <= '9'; }))
            return QValidator::Invalid;
        text = QString::number(std::min(ReadInteger(text.toStdString()), maximum()));
        return QValidator::Acceptable;
    }
};

QString FormatNumberExample(const OutputOptions& format) {
    constexpr double concentration = 2.3e-6;     // mol/L
    constexpr float molarMassOfCopper = 63.546F; // g/mol
    const double value = ConvertToOutputUnit(format, concentration, molarMassOfCopper);
    return " " + LocalNumberText(FormatByMask(value, NumberMask(format))) +
           ToQt(ReplaceAll(GetUnitText(format, Quantity::Concentration), "µ", "u"));
}

} // namespace

void SetCompactNumber(SettingValues& values, const SettingKey& key, double number) {
    values.SetText(key, CompactNumber(number));
}

CodeButtons::CodeButtons(QWidget* owner, const SettingKey& key, const QStringList& captions)
    : QButtonGroup(owner), key_(key) {
    for (int code = 0; code < captions.size(); ++code)
        addButton(new QRadioButton(captions[code], owner), code);
}

void CodeButtons::Fill(const SettingValues& values) {
    setExclusive(false); // an exclusive group does not let go of its choice
    for (QAbstractButton* choice : buttons())
        choice->setChecked(id(choice) == values.Integer(key_));
    setExclusive(true);
}

void CodeButtons::Store(SettingValues& values) const {
    SetCompactNumber(values, key_, checkedButton() != nullptr ? checkedId() : values.Integer(key_));
}

NumberFormatPanel::NumberFormatPanel(const SettingKey& units, const SettingKey& order, const SettingKey& decimals)
    : units_(new CodeButtons(this, units, {"&M", "&g/L"})),
      order_(new CodeButtons(this, order, {"(none)", "milli", "micro", "nano"})), decimalsKey_(decimals),
      decimals_(new DecimalsBox), example_(MakeHeading({})) {
    example_->setObjectName("example");
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(20);
    for (const auto& [row, title, choices] : {std::tuple{0, "Units:", units_}, {1, "Order:", order_}}) {
        grid->addWidget(MakeLabel(title), row, 0);
        for (QAbstractButton* choice : choices->buttons())
            grid->addWidget(choice, row, 1 + choices->id(choice));
        connect(choices, &QButtonGroup::idToggled, this, [this] { ShowExample(); });
    }
    QLabel* decimalsTitle = MakeLabel("Number of decimals:");
    decimalsTitle->setBuddy(decimals_);
    grid->addWidget(decimalsTitle, 2, 0);
    grid->addWidget(decimals_, 2, 1);
    grid->setColumnStretch(grid->columnCount(), 1);
    connect(decimals_, &QSpinBox::valueChanged, this, [this] { ShowExample(); });

    setLayout(
        Column({grid, Group("Example:",
                            Column({MakeLabel("For example, 2.3E-6 M of Cu(II) would be displayed as:"), example_}))}));
    layout()->setContentsMargins({});
}

void NumberFormatPanel::Fill(const SettingValues& values) {
    units_->Fill(values);
    order_->Fill(values);
    decimals_->setValue(values.Integer(decimalsKey_));
    ShowExample();
}

void NumberFormatPanel::Store(SettingValues& values) const {
    units_->Store(values);
    order_->Store(values);
    SetCompactNumber(values, decimalsKey_, decimals_->value());
}

void NumberFormatPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        ShowExample();
    QWidget::changeEvent(event);
}

void NumberFormatPanel::ShowExample() {
    example_->setText(FormatNumberExample({.OutpUnits = OutputUnit{units_->checkedId()},
                                           .OutpOrder = OutputOrder{order_->checkedId()},
                                           .OutpNumDec = decimals_->value()}));
}

QWidget* MakeDisplayNotes(const QString& subject) {
    return MakeLabel("Notes:\n"
                     "- to change character for decimal sign, change regional settings from the control panel.\n"
                     "- to keep changes in the default settings, check '" +
                     subject + " settings' at the tab 'Remember'.");
}

} // namespace varnel
