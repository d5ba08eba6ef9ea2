// Qt's Chinese translations and the Chinese locale.
#include "platform/ui/chinese_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

bool UseChineseTexts() {
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China));
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  bool base = false;
  // "qt" gathers the catalogues of Qt's modules (qtbase and the others beside it).
  for (const char* catalogue : {"qt_zh_CN", "qtwebengine_zh_CN"}) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(catalogue, folder)) {
      QCoreApplication::installTranslator(translator);
      base = base || QLatin1String(catalogue) == QLatin1String("qt_zh_CN");
    } else {
      delete translator;
    }
  }
  return base;
}

}  // namespace ui
