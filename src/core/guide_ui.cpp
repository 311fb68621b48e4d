#include "core/guide.h"

#include "core/state_paths.h"
#include "platform/documents.h"
#include "platform/file_names.h"

#include <QFileInfo>

namespace pw {

void OpenGuide() {
    const QString guide = FindExistingFile(DataPath + QLatin1String(kGuideFile));
    if (guide.isEmpty() || !QFileInfo(guide).isFile()) {
        return;
    }
    OpenDocument(guide);
}

}  // namespace pw
