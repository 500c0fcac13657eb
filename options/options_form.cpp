#include "options/options_form.h"

#include "common/forms/controls.h"
#include "common/forms/form.h"
#include "common/forms/icons.h"
#include "common/forms/launch.h"
#include "common/forms/message_box.h"
#include "common/text/number_text.h"
#include "common/text/strings.h"
#include "options/pages.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

namespace varnel {
namespace {

constexpr int FirstPageHelpContext = 2004;

/// Ctrl+Tab turns the page only while the tabs themselves have the focus.
class PageTabs : public QTabWidget {
protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (tabBar()->hasFocus())
            QTabWidget::keyPressEvent(event);
        else
            event->ignore();
    }
};

/// Lets a page scroll on a screen that is too small for it, so that the buttons stay within reach.
class PageScroller : public QScrollArea {
public:
    explicit PageScroller(QWidget* page) {
        setFrameShape(NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
        setWidget(page);
        page->setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
    }

    QSize sizeHint() const override { return widget()->sizeHint(); }
};

class OptionsForm : public Form {
public:
    OptionsForm(const Folders& folders, int pageNumber)
        : Form("FRMDISPLAYOPTIONS", "Change Options", nullptr), settings_(folders) {
        // A window of its own, which belongs to no other window of this program (only to the one that started it, if
        // any: see BelongToStartingWindow). As a dialog without a parent, Qt would make it transient for a window of
        // its own that is never shown, and window managers would keep it above every other window of the program, the
        // manual too. Only the close box, as on a dialog.
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint);
        tabs_->setObjectName("pages");
        tabs_->setUsesScrollButtons(false);
        connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
            SetHelpContext(FirstPageHelpContext + index);
            tabs_->setFocus();
        });
        AddPage(MakeInputPage(), "input", "Input");
        AddPage(MakeOutputPage(), "output", "Output");
        AddPage(MakeRememberPage(), "options", "Remember");
        AddPage(MakeMiscellaneousPage(folders.ProgramFolder), "earth", "Miscellaneous");
        AddPage(MakeMenuColorsPage(), "palette", "Menu Colors");

        QPushButton* ok = MakeButton("&OK", [this] { Save(); });
        setLayout(Column(
            {{tabs_, 1},
             Row({ok, MakeButton("Cancel", [this] { reject(); }), MakeButton("Reset &All", [this] { ResetAll(); }),
                  MakeImageButton("help", "Help", [this] { ShowHelp(); }), Stretch{}})}));
        ok->setDefault(true);
        FillOptionPages();
        if (pageNumber >= 1 && pageNumber <= tabs_->count())
            tabs_->setCurrentIndex(pageNumber - 1);
        SetPreferredSize(std::max(656, sizeHint().width()), sizeHint().height());
        tabs_->setFocus();
    }

private:
    void AddPage(SettingsPage* page, const char* icon, const QString& title) {
        pages_.push_back(page);
        tabs_->addTab(new PageScroller(page), Icon(icon), title);
    }

    void FillOptionPages() {
        const SettingValues values = settings_.Read();
        for (SettingsPage* page : pages_)
            page->Fill(values);
    }

    void Save() {
        const auto storePages = [this](SettingValues& values) {
            for (const SettingsPage* page : pages_)
                page->Store(values);
        };
        if (Write(storePages, "saved"))
            accept();
    }

    /// This also takes the keys that no page shows: window placement, recent files, print settings, hidden messages.
    void ResetAll() {
        const auto removeSections = [](SettingValues& values) {
            for (const char* section : {"Options", "Input", "Output"})
                values.RemoveSection(section);
        };
        if (Write(removeSections, "reset"))
            FillOptionPages();
    }

    bool Write(const std::function<void(SettingValues&)>& change, const std::string& participle) {
        const Status written = settings_.Update(change);
        if (!written)
            ShowError(this, "The options could not be " + participle + ": " + written.Reason() + "." + Crlf +
                                settings_.File().string());
        return static_cast<bool>(written);
    }

    Settings settings_;
    QTabWidget* tabs_ = new PageTabs;
    std::vector<SettingsPage*> pages_;
};

} // namespace

void ShowOptionsForm(const Folders& folders, std::string_view pageSwitch) {
    OptionsForm form(folders, ReadInteger(pageSwitch.substr(pageSwitch.starts_with('/') ? 1 : 0)));
    BelongToStartingWindow(form);
    form.RunModal();
}

} // namespace varnel
