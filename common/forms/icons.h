#pragma once

#include <QIcon>

namespace varnel {

/// resources/icons/<name>.svg, sharp at every size.
QIcon Icon(const QString& name);

} // namespace varnel
