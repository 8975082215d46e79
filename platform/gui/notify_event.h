#pragma once

#include <QObject>
#include <functional>

// An event handler takes the object that raised the event and returns nothing.
using TObject = QObject;
using TNotifyEvent = std::function<void(TObject* Sender)>;
