#include "common/forms/application.h"
#include "common/forms/window_hints.h"
#include "tests/support/virtual_display.h"

#include <QWidget>
#include <QWindow>
#include <gmock/gmock.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include <xcb/xcb.h>

// On a real X screen, which the other form tests, on the offscreen platform, do not have.

namespace varnel::test {
namespace {

/// What the root window of a screen without a window manager may say of one.
enum class RootSays { Nothing, GoneCheckWindow, NoActivation };

/// Writes the properties by which a window manager announces itself, for one that does not run.
class FakeAnnouncement {
public:
    explicit FakeAnnouncement(RootSays says) : connection_(xcb_connect(nullptr, nullptr), &xcb_disconnect) {
        xcb_connection_t* x = connection_.get();
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
        if (says == RootSays::Nothing)
            return;
        const xcb_window_t check = xcb_generate_id(x);
        xcb_create_window(x, XCB_COPY_FROM_PARENT, check, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t supportingCheck = Atom("_NET_SUPPORTING_WM_CHECK");
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, root, supportingCheck, XCB_ATOM_WINDOW, 32, 1, &check);
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, check, supportingCheck, XCB_ATOM_WINDOW, 32, 1, &check);
        // Everything but the request for the keyboard, or that too from a manager that has gone.
        const std::array supported{Atom("_NET_WM_STATE"), Atom("_NET_RESTACK_WINDOW"), Atom("_NET_ACTIVE_WINDOW")};
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, root, Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32,
                            says == RootSays::NoActivation ? 2 : 3, supported.data());
        if (says == RootSays::GoneCheckWindow)
            xcb_destroy_window(x, check);
        xcb_flush(x);
        std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr)); // the server has it all
    }

private:
    xcb_atom_t Atom(std::string_view name) {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(
                connection_.get(),
                xcb_intern_atom(connection_.get(), 0, static_cast<uint16_t>(name.size()), name.data()), nullptr),
            &std::free);
        return reply->atom;
    }

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
};

bool GetsTheKeyboard(const QWindow& window) {
    return Eventually([&] {
        QCoreApplication::processEvents();
        return QGuiApplication::focusWindow() == &window;
    });
}

class ActivateForUserTest : public testing::TestWithParam<RootSays> {};

// With no window manager to ask, or one that does not take the request, Qt gives the keyboard itself.
TEST_P(ActivateForUserTest, GivesTheKeyboardWhereNoWindowManagerTakesTheRequest) {
    const VirtualDisplay display(WindowManager::None);
    const FakeAnnouncement announcement(GetParam());
    NoArguments arguments("forms_x11_tests");
    const QApplication application(arguments.Count, arguments.Values.data());
    std::array<QWidget, 2> windows;
    for (QWidget& window : windows) {
        window.resize(200, 100);
        window.show();
    }
    ASSERT_TRUE(Eventually([&] {
        QCoreApplication::processEvents();
        return std::ranges::all_of(windows, [](const QWidget& window) { return window.windowHandle()->isExposed(); });
    }));
    for (QWidget& window : windows) {
        ActivateForUser(*window.windowHandle());
        EXPECT_TRUE(GetsTheKeyboard(*window.windowHandle()));
    }
}

INSTANTIATE_TEST_SUITE_P(Roots, ActivateForUserTest,
                         testing::Values(RootSays::Nothing, RootSays::GoneCheckWindow, RootSays::NoActivation));

} // namespace
} // namespace varnel::test
