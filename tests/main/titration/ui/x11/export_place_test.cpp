#include "common/forms/application.h"
#include "main/titration/ui/export_form.h"
#include "tests/support/chemistry/chemistry.h"
#include "tests/support/virtual_display.h"
#include "tests/support/x_requests.h"

#include <QDialog>
#include <QTimer>
#include <gmock/gmock.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include <xcb/xcb.h>

// On a real X screen, under a window manager that frames a window in two steps, as KWin does: it first wraps the
// window in a frame of 1 x 1 pixel where the window stands, and only later gives the frame its size and its title bar,
// which it puts above the window, so that the window itself does not move.

namespace varnel::test {
namespace {

using namespace std::chrono_literals;

template <typename Answer>
using Reply = std::unique_ptr<Answer, decltype(&std::free)>;

/// The window manager, on a thread of its own. It places each window where the window asks to be, frame included.
class LateFramer {
public:
    static constexpr int TitleBar = 30;

    explicit LateFramer(std::chrono::milliseconds delay)
        : delay_(delay), connection_(xcb_connect(nullptr, nullptr), &xcb_disconnect) {
        xcb_connection_t* x = connection_.get();
        root_ = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        if (const Reply<xcb_generic_error_t> refused{
                xcb_request_check(x, xcb_change_window_attributes_checked(x, root_, XCB_CW_EVENT_MASK, &events)),
                &std::free})
            throw std::runtime_error("another window manager runs");
        // It announces that it tells each window its frame, so that Qt asks for that before it looks at the tree.
        const xcb_window_t check = xcb_generate_id(x);
        xcb_create_window(x, XCB_COPY_FROM_PARENT, check, root_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t supportingCheck = Atom("_NET_SUPPORTING_WM_CHECK");
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, root_, supportingCheck, XCB_ATOM_WINDOW, 32, 1, &check);
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, check, supportingCheck, XCB_ATOM_WINDOW, 32, 1, &check);
        frameExtents_ = Atom("_NET_FRAME_EXTENTS");
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, root_, Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 1,
                            &frameExtents_);
        wmState_ = Atom("WM_STATE");
        Sync();
        thread_ = std::thread([this] { Run(); });
    }
    LateFramer(const LateFramer&) = delete;
    LateFramer& operator=(const LateFramer&) = delete;
    ~LateFramer() {
        stop_ = true;
        thread_.join();
    }

private:
    struct Managed {
        xcb_window_t Frame = XCB_WINDOW_NONE;
        int Left = 0; ///< of the frame, where the window asked to be
        int Top = 0;
        int Width = 0; ///< of the window
        int Height = 0;
        std::chrono::steady_clock::time_point FramedAt; ///< until then, the frame is 1 x 1
        bool Framed = false;
    };

    void Run() {
        while (!stop_) {
            while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection_.get()), &std::free})
                Handle(*event);
            const auto now = std::chrono::steady_clock::now();
            for (auto& [window, managed] : windows_)
                if (!managed.Framed && now >= managed.FramedAt) {
                    managed.Framed = true;
                    GiveFrameItsSize(window, managed);
                }
            xcb_flush(connection_.get());
            std::this_thread::sleep_for(2ms);
        }
    }

    void Handle(const xcb_generic_event_t& event) {
        xcb_connection_t* x = connection_.get();
        switch (event.response_type & 0x7f) {
        case XCB_MAP_REQUEST: {
            const xcb_window_t window = reinterpret_cast<const xcb_map_request_event_t&>(event).window;
            const Reply<xcb_get_geometry_reply_t> geometry(
                xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr), &std::free);
            if (geometry == nullptr)
                return;
            const Managed managed{.Frame = xcb_generate_id(x),
                                  .Left = geometry->x,
                                  .Top = geometry->y,
                                  .Width = geometry->width,
                                  .Height = geometry->height,
                                  .FramedAt = std::chrono::steady_clock::now() + delay_};
            // Where the window will stand once its title bar is above it.
            const uint32_t frameEvents = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
            xcb_create_window(x, XCB_COPY_FROM_PARENT, managed.Frame, root_, static_cast<int16_t>(managed.Left),
                              static_cast<int16_t>(managed.Top + TitleBar), 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                              XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &frameEvents);
            xcb_reparent_window(x, window, managed.Frame, 0, 0);
            const std::array<uint32_t, 2> normalState{1, XCB_WINDOW_NONE};
            xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, wmState_, wmState_, 32, 2, normalState.data());
            xcb_map_window(x, window);
            xcb_map_window(x, managed.Frame);
            TellWhere(window, managed.Left, managed.Top + TitleBar, managed);
            windows_[window] = managed;
            return;
        }
        case XCB_CONFIGURE_REQUEST: {
            const auto& request = reinterpret_cast<const xcb_configure_request_event_t&>(event);
            const auto managed = windows_.find(request.window);
            if (managed == windows_.end()) {
                PassConfigureRequest(connection_.get(), request);
                return;
            }
            Managed& place = managed->second;
            if ((request.value_mask & XCB_CONFIG_WINDOW_X) != 0)
                place.Left = request.x;
            if ((request.value_mask & XCB_CONFIG_WINDOW_Y) != 0)
                place.Top = request.y;
            if ((request.value_mask & XCB_CONFIG_WINDOW_WIDTH) != 0)
                place.Width = request.width;
            if ((request.value_mask & XCB_CONFIG_WINDOW_HEIGHT) != 0)
                place.Height = request.height;
            const std::array<uint32_t, 2> size{static_cast<uint32_t>(place.Width), static_cast<uint32_t>(place.Height)};
            xcb_configure_window(x, request.window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size.data());
            if (place.Framed)
                GiveFrameItsSize(request.window, place);
            return;
        }
        case XCB_UNMAP_NOTIFY:
            Unmanage(reinterpret_cast<const xcb_unmap_notify_event_t&>(event).window, true);
            return;
        case XCB_DESTROY_NOTIFY:
            Unmanage(reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window, false);
            return;
        default:
            return;
        }
    }

    void GiveFrameItsSize(xcb_window_t window, const Managed& managed) {
        xcb_connection_t* x = connection_.get();
        const std::array<uint32_t, 4> extents{0, 0, TitleBar, 0}; // left, right, top, bottom
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, frameExtents_, XCB_ATOM_CARDINAL, 32, 4, extents.data());
        const std::array<uint32_t, 4> frame{static_cast<uint32_t>(managed.Left), static_cast<uint32_t>(managed.Top),
                                            static_cast<uint32_t>(managed.Width),
                                            static_cast<uint32_t>(managed.Height + TitleBar)};
        xcb_configure_window(x, managed.Frame,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             frame.data());
        const std::array<uint32_t, 2> inside{0, TitleBar};
        xcb_configure_window(x, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, inside.data());
        TellWhere(window, managed.Left, managed.Top + TitleBar, managed);
    }

    /// As a window manager must, when it moves a frame: the window learns where it stands on the screen.
    void TellWhere(xcb_window_t window, int left, int top, const Managed& managed) {
        xcb_configure_notify_event_t notice{};
        notice.response_type = XCB_CONFIGURE_NOTIFY;
        notice.event = window;
        notice.window = window;
        notice.x = static_cast<int16_t>(left);
        notice.y = static_cast<int16_t>(top);
        notice.width = static_cast<uint16_t>(managed.Width);
        notice.height = static_cast<uint16_t>(managed.Height);
        xcb_send_event(connection_.get(), 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&notice));
    }

    void Unmanage(xcb_window_t window, bool keep) {
        const auto managed = windows_.find(window);
        if (managed == windows_.end())
            return;
        if (keep)
            xcb_reparent_window(connection_.get(), window, root_, 0, 0);
        xcb_destroy_window(connection_.get(), managed->second.Frame);
        windows_.erase(managed);
    }

    xcb_atom_t Atom(std::string_view name) {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(
                connection_.get(),
                xcb_intern_atom(connection_.get(), 0, static_cast<uint16_t>(name.size()), name.data()), nullptr),
            &std::free);
        return reply->atom;
    }

    void Sync() {
        std::free(xcb_get_input_focus_reply(connection_.get(), xcb_get_input_focus(connection_.get()), nullptr));
    }

    std::chrono::milliseconds delay_;
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t frameExtents_ = XCB_ATOM_NONE;
    xcb_atom_t wmState_ = XCB_ATOM_NONE;
    std::map<xcb_window_t, Managed> windows_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

constexpr const char* Plot = "^Titration Progress$";
constexpr const char* Export = "^Export Titration Data$";

struct Screen {
    const char* Name;
    WindowManager Manager;
    bool FramedLate = false;       ///< by the window manager above, on a screen without another
    bool OpenAfterFraming = false; ///< else the export opens at once after the runs
};

/// Whether the window manager has given the window its frame: the sizes of its edges, and a frame that holds them.
bool Framed(const char* caption) {
    try {
        const WindowBox drawn = VirtualDisplay::DrawnFrame(caption);
        return VirtualDisplay::Frame(caption).Height >= drawn.Height;
    } catch (const std::runtime_error&) { // not on the screen yet, or without frame sizes
        return false;
    }
}

class ExportPlace : public testing::TestWithParam<Screen> {
protected:
    const ScratchUser user_;
    const ScopedVariable runtime_{"XDG_RUNTIME_DIR", user_.Home()};
    VirtualDisplay display_{1920, 1080, GetParam().Manager}; // with room beside the plot for any font
    std::optional<LateFramer> lateFramer_;
    std::optional<Application> application_;
};

// The export lies beside the plot, so that the plot's boxes for logarithmic axes stay in sight.
TEST_P(ExportPlace, LiesBesideThePlot) {
    if (GetParam().FramedLate)
        lateFramer_.emplace(300ms);
    application_.emplace("Tests", BuiltProgramFolder());
    const TitrationDefinition definition{TitrType::Single, {{{0, 0.1, true, 0.1}, IndepKind::IonicStrength}}, {{}}};
    QWidget mainWindow;
    TitrProgressForm titration(&mainWindow, ShippedDatabase(), definition);
    ASSERT_FALSE(titration.Run(ExampleInput("river")).Interrupted);
    if (GetParam().OpenAfterFraming) {
        ASSERT_TRUE(Eventually([] {
            QCoreApplication::processEvents();
            return Framed(Plot);
        }));
    }

    bool measured = false;
    WindowBox plot;
    WindowBox exported;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (form == nullptr || form->objectName() != "TITROUTPFORM" || !Framed(Export))
            return;
        plot = VirtualDisplay::DrawnFrame(Plot);
        exported = VirtualDisplay::DrawnFrame(Export);
        measured = true;
        form->done(QDialog::Rejected);
    });
    look.start(50);
    ShowTitrExport(&mainWindow, titration, user_.UserFolders());

    ASSERT_TRUE(measured);
    EXPECT_GE(exported.Left, plot.Left + plot.Width)
        << "the export at " << exported.Left << "," << exported.Top << ", the plot from " << plot.Left << ","
        << plot.Top << " to " << plot.Left + plot.Width << "," << plot.Top + plot.Height;
}

INSTANTIATE_TEST_SUITE_P(, ExportPlace,
                         testing::Values(Screen{"FramedLateAndOpenedAtOnce", WindowManager::None, true},
                                         Screen{"FramedLateAndOpenedAfterFraming", WindowManager::None, true, true},
                                         Screen{"Openbox", WindowManager::Openbox},
                                         Screen{"IceWM", WindowManager::IceWM}, Screen{"Xfwm4", WindowManager::Xfwm4},
                                         Screen{"Mutter", WindowManager::Mutter}),
                         [](const auto& screen) { return std::string(screen.param.Name); });

} // namespace
} // namespace varnel::test
