// The plug-in library's entry: a factory of our props components.
#include <QObject>

#include "platform/props_plugin_qt.h"
#include "propdll/prop_dll.h"

class PropDllPlugin : public QObject, public platform::PropComponentFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID MJ_PROP_COMPONENT_IID)
  Q_INTERFACES(platform::PropComponentFactory)

 public:
  std::unique_ptr<platform::PropComponent> Create() override { return std::make_unique<propdll::PropDll>(); }
};

#include "plugin.moc"
