// One running copy of the program per program folder on this computer: a lock file in the
// user's runtime folder, held for the whole run and released by the system when the process
// ends, even when it crashes.
#pragma once

#include <QString>

namespace pw {

class SingleInstance {
public:
    // Takes the lock of `programFolder` for the executable named `executable`; Held() says
    // whether it was free. Another folder, or the other role's executable, is another lock.
    SingleInstance(const QString& programFolder, const QString& executable);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    bool Held() const { return held_; }
    const QString& LockPath() const { return path_; }

private:
    QString path_;
    int fd_ = -1;  // the open lock file while held
    bool held_ = false;
};

// The folder the locks live in (the user's runtime folder; a test may point it elsewhere).
QString SingleInstanceFolder();
void SetSingleInstanceFolderForTest(const QString& folder);

}  // namespace pw
