// SPDX-License-Identifier: GPL-2.0-or-later
// Loading Qt's German translation.
#include "qtview/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vallorn::qtview {

// Locates Qt's translation files and loads the German ones, handing back a translator only when
// both loading and installing succeeded.
QString qtTranslationsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QTranslator* installQtTranslations(QCoreApplication& application, const QString& folder) {
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_de"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        // The application, as parent, would otherwise keep the failed translator until it ends.
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace vallorn::qtview
