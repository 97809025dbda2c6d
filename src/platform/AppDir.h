#pragma once

#include <QString>

// The directory that holds the program, with a trailing separator. Data files
// are always AppDir + name, built afresh at each use.
class AppDir {
public:
    explicit AppDir(QString dir);
    static AppDir ofExecutable();

    const QString& path() const { return m_path; }
    QString file(const QString& name) const { return m_path + name; }

private:
    QString m_path;
};
