#pragma once

// Platform-internal: the log category of the text engine. Include only from .cpp files.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(qxText)
