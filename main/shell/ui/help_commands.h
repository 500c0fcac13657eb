#pragma once

class QWidget;

namespace varnel {

void ShowGettingStarted(QWidget* parent);
void ShowAboutBox(QWidget* parent);

} // namespace varnel
