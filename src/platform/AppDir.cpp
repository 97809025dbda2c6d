#include "platform/AppDir.h"

#include <QCoreApplication>
#include <QDir>

AppDir::AppDir(QString dir) : m_path(std::move(dir)) {
    if (!m_path.endsWith(QDir::separator()) && !m_path.endsWith(u'/'))
        m_path += u'/';
}

AppDir AppDir::ofExecutable() {
    return AppDir(QCoreApplication::applicationDirPath());
}
