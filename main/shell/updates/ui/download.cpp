#include "main/shell/updates/ui/download.h"

#include "common/forms/application.h"
#include "common/forms/qt_text.h"

#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace varnel {

std::string AddressOf(std::string_view location, std::string_view fileName) {
    return std::string(location).append(location.ends_with('/') ? "" : "/").append(fileName);
}

std::optional<std::string> Download(const std::string& address, const DownloadLimits& limits) {
    constexpr int longestSilenceMs = 20'000;
    QNetworkRequest request(QUrl(ToQt(address)));
    request.setRawHeader("Cache-Control", "no-cache");
    request.setTransferTimeout(longestSilenceMs);

    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(request);
    const QDeadlineTimer deadline(limits.Time);
    std::string bytes;
    WaitUntil([&] {
        if (reply->bytesAvailable() > 0)
            bytes += reply->readAll().toStdString();
        return reply->isFinished() || bytes.size() > limits.Bytes || deadline.hasExpired();
    });
    if (!reply->isFinished() || reply->error() != QNetworkReply::NoError || bytes.size() > limits.Bytes)
        return std::nullopt;
    return bytes;
}

} // namespace varnel
