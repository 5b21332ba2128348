// Private to src/platform and the plug-in libraries: the Qt plug-in interface of the props
// component's factory.
#pragma once
#include <QObject>
#include <QtPlugin>

#include "platform/props_plugin.h"

Q_DECLARE_INTERFACE(platform::PropComponentFactory, MJ_PROP_COMPONENT_IID)
