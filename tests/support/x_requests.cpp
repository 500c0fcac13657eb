#include "tests/support/x_requests.h"

#include <array>
#include <utility>
#include <vector>

namespace varnel::test {

void PassConfigureRequest(xcb_connection_t* connection, const xcb_configure_request_event_t& request) {
    // The values follow in the order of their flags.
    std::vector<uint32_t> values;
    const std::array<std::pair<uint16_t, int>, 7> fields{
        {{XCB_CONFIG_WINDOW_X, request.x},
         {XCB_CONFIG_WINDOW_Y, request.y},
         {XCB_CONFIG_WINDOW_WIDTH, request.width},
         {XCB_CONFIG_WINDOW_HEIGHT, request.height},
         {XCB_CONFIG_WINDOW_BORDER_WIDTH, request.border_width},
         {XCB_CONFIG_WINDOW_SIBLING, static_cast<int>(request.sibling)},
         {XCB_CONFIG_WINDOW_STACK_MODE, request.stack_mode}}};
    for (const auto& [flag, value] : fields)
        if ((request.value_mask & flag) != 0)
            values.push_back(static_cast<uint32_t>(value));
    xcb_configure_window(connection, request.window, request.value_mask, values.data());
}

} // namespace varnel::test
