#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace varnel {

struct DownloadLimits {
    std::size_t Bytes;
    std::chrono::seconds Time; ///< for the whole download
};

/// For the list of available files and the like, on which the start of the program waits.
inline constexpr DownloadLimits SmallFile{64 << 10, std::chrono::seconds(5)};

/// `location` and `fileName` with one slash between them.
std::string AddressOf(std::string_view location, std::string_view fileName);

/// The server's newest copy, in memory; nothing when it cannot be had within the limits. Windows repaint meanwhile.
std::optional<std::string> Download(const std::string& address, const DownloadLimits& limits);

} // namespace varnel
