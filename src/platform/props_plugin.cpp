#include "platform/props_plugin.h"

#include <QFileInfo>
#include <QPluginLoader>

#include "platform/props_plugin_qt.h"
#include "platform/services.h"

namespace platform {

std::string PropPluginPath() { return AppPath() + "/plugin/tools/PropDll.so"; }

std::unique_ptr<PropComponent> LoadPropComponent(const std::string& path, std::string& why) {
  const QString file = QString::fromStdString(MapPath(path));
  if (!QFileInfo(file).isFile()) {
    why = "no plug-in file " + path;
    return nullptr;
  }
  // The library stays loaded for the rest of the run: components made from it may outlive the
  // loader, and a second load of the same file finds it loaded.
  QPluginLoader loader(file);
  QObject* root = loader.instance();
  if (!root) {
    why = "plug-in " + path + " not loaded: " + loader.errorString().toStdString();
    return nullptr;
  }
  auto* factory = qobject_cast<PropComponentFactory*>(root);
  if (!factory) {
    why = "plug-in " + path + " offers another interface than " MJ_PROP_COMPONENT_IID;
    return nullptr;
  }
  auto component = factory->Create();
  if (!component) why = "plug-in " + path + " made no component";
  return component;
}

}  // namespace platform
