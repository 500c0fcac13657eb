#include "main/shell/updates/ui/setup_program.h"

#include "common/platform/process.h"
#include "common/text/strings.h"
#include "main/shell/updates/ui/download.h"

#include <sodium.h>

#include <array>

namespace varnel {
namespace {

constexpr DownloadLimits SetupLimits{512 << 20, std::chrono::minutes(15)};

using PublicKey = std::array<unsigned char, crypto_sign_PUBLICKEYBYTES>;

std::optional<PublicKey> ParseKey(std::string_view hex) {
    PublicKey key{};
    if (hex.size() != 2 * key.size() ||
        sodium_hex2bin(key.data(), key.size(), hex.data(), hex.size(), nullptr, nullptr, nullptr) != 0)
        return std::nullopt;
    return key;
}

bool IsSignedBy(const PublicKey& key, std::string_view content, std::string_view signature) {
    const auto bytesOf = [](std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); };
    return sodium_init() >= 0 && signature.size() == crypto_sign_BYTES &&
           crypto_sign_verify_detached(bytesOf(signature), bytesOf(content), content.size(), key.data()) == 0;
}

/// Only this user can enter the folder, so the file that runs is the one whose bytes were verified.
Status StartFromPrivateFolder(std::string_view program) {
    auto folder = TemporaryFolder::Create();
    if (!folder)
        return folder.Error();
    const Path file = folder->Location() / "setup.exe";
    if (Status written = WriteFileSafely(file, program, Flush::Later); !written)
        return written;
    std::error_code ignored; // a file that may not be run fails to start
    std::filesystem::permissions(file, std::filesystem::perms::owner_all, ignored);
    if (const auto child = ChildProcess::Start(file, {}); !child)
        return child.Error();
    folder->Release();
    return {};
}

Message NotStarted(const std::string& reason) {
    return {MessageIcon::Warning, "SETUP.EXE was not started", reason + Crlf + "Please contact author."};
}

} // namespace

std::optional<Message> DownloadAndStartSetup(const Vendor& vendor) {
    const std::optional<PublicKey> key = ParseKey(vendor.SigningKey);
    if (!key)
        return NotStarted("VENDOR.INI holds no valid signing key, so the origin of SETUP.EXE can not be verified.");

    const auto program = Download(AddressOf(vendor.UpdateLocation, "setup.exe"), SetupLimits);
    if (!program)
        return Message{MessageIcon::Warning, "Error downloading SETUP.EXE",
                       "Can not download SETUP.EXE. Please contact author."};
    const auto signature = Download(AddressOf(vendor.UpdateLocation, "setup.exe.sig"), SmallFile);
    if (!signature)
        return NotStarted("Can not download the signature of SETUP.EXE, so its origin can not be verified.");
    if (!IsSignedBy(*key, *program, *signature))
        return NotStarted("The signature of SETUP.EXE is not valid: the file may have been damaged or altered.");

    if (const Status started = StartFromPrivateFolder(*program); !started)
        return NotStarted("Could not start SETUP.EXE: " + started.Reason() + ".");
    return std::nullopt;
}

} // namespace varnel
