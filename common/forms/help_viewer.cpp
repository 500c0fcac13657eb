#include "common/forms/help_viewer.h"

#include "common/forms/application.h"
#include "common/forms/controls.h"
#include "common/forms/form.h"
#include "common/forms/message_box.h"
#include "common/forms/qt_text.h"
#include "common/forms/window_hints.h"

#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace varnel {
namespace {

QUrl FirstPage(const QHelpEngine& engine) {
    return "qthelp://" + engine.registeredDocumentations().value(0) + "/manual/index.html";
}

/// Shows the pages and pictures that the help file holds.
class PageView : public QTextBrowser {
public:
    explicit PageView(const QHelpEngine& engine) : engine_(engine) {
        setObjectName("page");
        document()->setDocumentMargin(16);
        setWordWrapMode(QTextOption::WordWrap);
        setMinimumWidth(420);
        // Qt passes over a page's link to a style sheet unless the link names its type.
        document()->setDefaultStyleSheet(engine.fileData(FirstPage(engine).resolved(QUrl("style.css"))));
    }

    // All files lie in one folder. The page's own address will not do as a base: it is set only after the loading.
    QVariant loadResource(int /*type*/, const QUrl& name) override {
        return engine_.fileData(FirstPage(engine_).resolved(name));
    }

private:
    const QHelpEngine& engine_;
};

/// A window of its own, so that it can be read and scrolled beside any modal form.
///
/// A modal form blocks every window but itself and the windows that belong to it, and one without a parent, as the
/// main forms of Librarian, Options and Sweeper are, blocks all others. So the manual always belongs to the modal form
/// on top, and takes the mouse and the keys, and can be brought to the front, beside it.
class HelpForm : public Form {
public:
    HelpForm() : Form("HELPFORM", "Varnel Atlas help", nullptr) {
        setWindowFlags(Qt::Window);
        winId();
        FollowModalForm();
        qApp->installEventFilter(this);
    }
    HelpForm(const HelpForm&) = delete;
    HelpForm& operator=(const HelpForm&) = delete;
    ~HelpForm() override { delete splitter_; } // its lists use the engine

    void FollowModalForm() {
        QWidget* modal = QApplication::activeModalWidget();
        QWindow* owner = modal != nullptr && modal != this ? modal->windowHandle() : nullptr;
        if (windowHandle()->transientParent() != owner)
            windowHandle()->setTransientParent(owner);
    }

    /// Tells the window manager that the manual belongs to its owner, which it then keeps it above; Qt tells it only of
    /// a dialog's owner. This is done as the manual is brought up, and once the form that it belonged to is gone: a
    /// form that opens over the manual would otherwise be kept behind it.
    void ShowOwner() {
        shownOwner_ = windowHandle()->transientParent();
        if (shownOwner_ != nullptr)
            SetOwnerHint(*windowHandle(), *shownOwner_);
        else
            ClearOwnerHint(*windowHandle());
    }

    /// The form that the user would go on with once the manual closes: the modal form on top, or else the form that
    /// asked for the manual last.
    QWidget* FormInFront() const {
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* front = modal != nullptr && modal != this ? modal : asking_.data();
        return front != nullptr && front->isVisible() ? front : nullptr;
    }

    /// Puts the manual beside the form that asked for it: right of it, else left of it, within the screen. Where
    /// neither side has room it covers as little of the form as it can, and first of all not its title bar with the
    /// close box: it then lies below that, as tall as the screen leaves room for. Once the user has moved or sized the
    /// manual, it stays as the user left it.
    void PlaceBeside(QWidget& asking) {
        QWidget& form = *asking.window();
        asking_ = &form;
        if ((placed_ && geometry() != *placed_) || !form.isVisible())
            return;
        // The window manager puts a frame around each window; Qt does not always know a form's frame geometry, but asks
        // for its margins. Before the manual is first shown its own are not known; the form's will be much the same.
        const QMargins formMargins = form.windowHandle()->frameMargins();
        const QMargins frame = isVisible() ? windowHandle()->frameMargins() : formMargins;
        const QSize outer = size().grownBy(frame);
        const QRect screen = form.screen()->availableGeometry();
        const QRect formFrame = form.geometry() + formMargins;
        const QRect titleBar(formFrame.topLeft(), QPoint(formFrame.right(), form.geometry().top() - 1));
        const auto within = [&](int left, int top, int height) {
            return QRect(QPoint(std::max(screen.left(), std::min(left, screen.right() + 1 - outer.width())),
                                std::max(screen.top(), std::min(top, screen.bottom() + 1 - height))),
                         QSize(outer.width(), height));
        };
        const int right = formFrame.right() + 1;
        const int left = formFrame.left() - outer.width();
        const int below = form.geometry().top();
        const int shortened = std::clamp(screen.bottom() + 1 - below,
                                         minimumSizeHint().height() + frame.top() + frame.bottom(), outer.height());
        const std::array places{within(right, formFrame.top(), outer.height()),
                                within(left, formFrame.top(), outer.height()), within(right, below, shortened),
                                within(left, below, shortened)};
        const auto covered = [&](const QRect& place) {
            const QRect common = place.intersected(formFrame);
            return std::pair(place.intersects(titleBar), common.width() * common.height());
        };
        setGeometry(std::ranges::min(places, {}, covered) - frame);
        placed_ = geometry();
    }

    Status Load(const Path& helpFile) {
        engine_.setReadOnly(false);
        if (!FileExists(helpFile) || !engine_.setupData() || !engine_.registerDocumentation(PathText(helpFile)))
            return Failure{"Can not open the help file " + helpFile.string() + "."};
        CreateControls();
        return {};
    }

    void ShowContext(int context) {
        const QList<QHelpLink> links = engine_.documentsForIdentifier(QString::number(context));
        page_->setSource(links.isEmpty() ? FirstPage(engine_) : links.front().url);
        page_->setFocus();
    }

    void ShowPane(HelpPane pane) {
        if (page_->source().isEmpty())
            page_->setSource(FirstPage(engine_));
        panes_->setCurrentIndex(static_cast<int>(pane));
        panes_->currentWidget()->setFocus();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A form that opens above the manual blocks it; one that closes may leave it with a hidden owner.
        const auto* widget = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
        const bool blocked = (watched == this || watched == windowHandle()) && event->type() == QEvent::WindowBlocked;
        const bool modalHidden = event->type() == QEvent::Hide && widget != nullptr && widget != this &&
                                 widget->isWindow() && widget->isModal();
        const bool ownerHidden = modalHidden && widget->windowHandle() == shownOwner_;
        if (blocked || modalHidden)
            QTimer::singleShot(0, this, [this, ownerHidden] {
                FollowModalForm();
                if (ownerHidden)
                    ShowOwner();
                // Openbox and IceWM take the new owner, but leave the manual where it was in the stack, below it.
                if (ownerHidden && shownOwner_ != nullptr && isVisible())
                    LiftAboveOwner(*windowHandle(), *shownOwner_);
            });
        // Qt takes the keyboard from the manual as it hides it, once it has marked it hidden. A window manager then
        // hands it to a window of its own choice. Without one that does, it goes to the window under the pointer
        // (twm), which may be none of ours or the bare screen, or to none at all (no window manager).
        if (watched == this && event->type() == QEvent::WindowDeactivate && isHidden())
            if (QWidget* front = FormInFront(); front != nullptr && !WindowManagerChoosesKeyboard(*windowHandle()))
                QTimer::singleShot(0, front, [front] { front->activateWindow(); });
        return false;
    }

private:
    void CreateControls() {
        page_ = new PageView(engine_);
        panes_ = new QTabWidget;
        panes_->setObjectName("panes");
        panes_->addTab(CreateContents(), "&Contents");
        panes_->addTab(CreateIndex(), "&Index");
        panes_->addTab(CreateSearch(), "&Search");
        splitter_ = new QSplitter;
        splitter_->addWidget(panes_);
        splitter_->addWidget(page_);
        splitter_->setStretchFactor(1, 1);
        splitter_->setSizes({290, 690});

        QPushButton* back = MakeButton("&Back", [this] { page_->backward(); });
        QPushButton* forward = MakeButton("&Forward", [this] { page_->forward(); });
        back->setEnabled(false);
        forward->setEnabled(false);
        connect(page_, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
        connect(page_, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
        setLayout(Column({{splitter_, 1}, Row({back, forward, Stretch{}, MakeButton("Close", [this] { close(); })})}));
        SetPreferredSize(1000, 680);
        engine_.setupData();
    }

    QWidget* CreateContents() {
        QHelpContentWidget* contents = engine_.contentWidget();
        contents->setObjectName("contents");
        connect(engine_.contentModel(), &QHelpContentModel::contentsCreated, contents, &QTreeView::expandAll);
        connect(contents, &QHelpContentWidget::linkActivated, page_,
                [this](const QUrl& url) { page_->setSource(url); });
        connect(contents, &QAbstractItemView::clicked, contents, &QAbstractItemView::activated);
        return contents;
    }

    QWidget* CreateIndex() {
        QHelpIndexWidget* index = engine_.indexWidget();
        index->setObjectName("index");
        auto* keyword = new QLineEdit;
        keyword->setObjectName("keyword");
        keyword->setPlaceholderText("Keyword");
        connect(keyword, &QLineEdit::textChanged, index, [index](const QString& text) { index->filterIndices(text); });
        connect(keyword, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
        connect(index, &QAbstractItemView::clicked, index, &QHelpIndexWidget::activateCurrentItem);
        connect(index, &QHelpIndexWidget::documentActivated, page_,
                [this](const QHelpLink& link) { page_->setSource(link.url); });
        connect(index, &QHelpIndexWidget::documentsActivated, page_,
                [this](const QList<QHelpLink>& links) { page_->setSource(links.front().url); });
        return Pane(keyword, index);
    }

    QWidget* CreateSearch() {
        auto* words = new QLineEdit;
        words->setObjectName("searchWords");
        words->setPlaceholderText("Words to look for");
        auto* hits = new QListWidget;
        hits->setObjectName("searchHits");
        connect(words, &QLineEdit::textChanged, hits, [this, hits](const QString& text) { Search(text, *hits); });
        connect(words, &QLineEdit::returnPressed, hits, [hits] { hits->setCurrentRow(0); });
        connect(hits, &QListWidget::currentItemChanged, page_, [this, words](const QListWidgetItem* hit) {
            if (hit == nullptr)
                return;
            page_->setSource(hit->data(Qt::UserRole).toUrl());
            page_->find(words->text().simplified().section(' ', 0, 0));
        });
        return Pane(words, hits);
    }

    static QWidget* Pane(QLineEdit* edit, QWidget* list) {
        auto* pane = new QWidget;
        pane->setLayout(Column({edit, {list, 1}}));
        pane->setFocusProxy(edit);
        return pane;
    }

    /// Lists the pages that hold all the words, those that use them most often first. The manual is small enough to
    /// be searched without an index.
    void Search(const QString& text, QListWidget& hits) {
        const QStringList words = text.split(' ', Qt::SkipEmptyParts);
        std::multimap<qsizetype, const Page*, std::greater<>> ranked;
        for (const Page& page : Pages()) {
            qsizetype rarest = words.isEmpty() ? 0 : page.Text.size();
            for (const QString& word : words)
                rarest = std::min(rarest, page.Text.count(word, Qt::CaseInsensitive));
            if (rarest > 0)
                ranked.emplace(rarest, &page);
        }
        hits.setCurrentItem(nullptr);
        hits.clear();
        for (const auto& [count, page] : ranked)
            (new QListWidgetItem(page->Title, &hits))->setData(Qt::UserRole, page->Url);
    }

    struct Page {
        QUrl Url;
        QString Title;
        QString Text;
    };

    const std::vector<Page>& Pages() {
        if (!pages_.empty())
            return pages_;
        for (const QUrl& url : engine_.files(engine_.registeredDocumentations().value(0), QString(), "html")) {
            QTextDocument document;
            document.setHtml(QString::fromUtf8(engine_.fileData(url)));
            pages_.push_back({url, document.metaInformation(QTextDocument::DocumentTitle), document.toPlainText()});
        }
        return pages_;
    }

    // Qt Help keeps its own tables in a collection file, and the program folder may be read-only.
    QTemporaryDir collectionFolder_;
    QHelpEngine engine_{collectionFolder_.filePath("manual.qhc")};
    std::vector<Page> pages_;
    std::optional<QRect> placed_;
    QPointer<QWindow> shownOwner_;
    QPointer<QWidget> asking_;
    QSplitter* splitter_ = nullptr;
    QTabWidget* panes_ = nullptr;
    PageView* page_ = nullptr;
};

HelpForm* FindHelp() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<HelpForm*>(window); form != nullptr && form->isVisible())
            return form;
    return nullptr;
}

/// The program's help window, opened or brought to the front; null when the help file cannot be read.
HelpForm* OpenHelp(QWidget* parent) {
    HelpForm* form = FindHelp();
    const bool opening = form == nullptr;
    if (opening) {
        auto created = std::make_unique<HelpForm>();
        if (const Status loaded = created->Load(Application::HelpFile()); !loaded) {
            ShowError(parent, loaded.Reason());
            return nullptr;
        }
        form = created.release();
    }
    if (parent != nullptr)
        form->PlaceBeside(*parent);
    if (opening)
        form->ShowModeless();
    form->FollowModalForm();
    form->ShowOwner();
    form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
    form->raise();
    form->activateWindow();
    return form;
}

} // namespace

void ShowHelpContext(QWidget* parent, int context) {
    if (HelpForm* form = OpenHelp(parent))
        form->ShowContext(context);
}

void ShowHelpPane(QWidget* parent, HelpPane pane) {
    if (HelpForm* form = OpenHelp(parent))
        form->ShowPane(pane);
}

} // namespace varnel
