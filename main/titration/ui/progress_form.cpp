#include "main/titration/ui/progress_form.h"

#include "common/forms/controls.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QMainWindow>

namespace varnel {

TitrProgressForm::TitrProgressForm(QWidget* parent, const Database& database, const TitrationDefinition& definition)
    : Form("FRMTITRPROG", "Titration Progress", parent), database_(database), definition_(definition),
      results_(EmptyResults(database, definition)), plot_(new TitrPlot(results_, definition.IndepVars.front())),
      interrupt_(MakeButton("Interrupt", [this] { reject(); })) {
    RemoveCloseBox();
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(251, 250, 251));
    colours.setColor(QPalette::WindowText, Qt::black);
    colours.setColor(QPalette::Disabled, QPalette::WindowText, Qt::gray);
    setPalette(colours);
    const Series& series = definition.IndepVars.front();
    auto* xLog = new QCheckBox("&X-axis as log");
    auto* yLog = new QCheckBox("&Y-axis as log");
    for (QCheckBox* box : {xLog, yLog})
        connect(box, &QCheckBox::toggled, this,
                [=, this] { plot_->SetLogarithmic(xLog->isChecked(), yLog->isChecked()); });
    xLog->setEnabled(std::min(series.InitialValue, series.FinalValue) >= 0);
    xLog->setChecked(xLog->isEnabled() && !series.AddStep);
    interrupt_->setMinimumSize(81, 33);

    QLayout* controls = Row({interrupt_, xLog, yLog, Stretch{}});
    controls->setContentsMargins(16, 10, 16, 12);
    controls->setSpacing(16);
    setLayout(Column({plot_, controls}));
    layout()->setContentsMargins({});
    layout()->setSpacing(0);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    yLog->setFocus();
    if (const auto* mainWindow = qobject_cast<QMainWindow*>(parent))
        move(mainWindow->centralWidget()->mapToGlobal(QPoint(5, 5)));
}

TitrationReport TitrProgressForm::Run(const InputDataSet& start) {
    show();
    TitrationReport report = RunSeries(database_, definition_, start, results_, *this);
    interrupt_->setEnabled(false);
    plot_->update();
    return report;
}

/// An interruption throws the results away, which a stray Escape must not do.
void TitrProgressForm::keyPressEvent(QKeyEvent* event) {
    if (!event->matches(QKeySequence::Cancel))
        Form::keyPressEvent(event);
}

/// The engine asks this in every iteration, so the window also stays alive during one long run.
bool TitrProgressForm::Interrupted() {
    if (frames_.IsDue()) {
        plot_->update();
        PumpWaitingMessages();
    }
    return interrupted_;
}

} // namespace varnel
