#include "common/forms/icons.h"

namespace varnel {

QIcon Icon(const QString& name) {
    return QIcon(":/icons/" + name + ".svg");
}

} // namespace varnel
