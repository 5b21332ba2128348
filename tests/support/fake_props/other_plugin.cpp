// A Qt plug-in of another interface: the client must refuse it as a props component.
#include <QObject>
#include <QtPlugin>

class OtherThing {
 public:
  virtual ~OtherThing() = default;
};
Q_DECLARE_INTERFACE(OtherThing, "mj.test.OtherThing/1")

class OtherPlugin : public QObject, public OtherThing {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "mj.test.OtherThing/1")
  Q_INTERFACES(OtherThing)
};

#include "other_plugin.moc"
