#pragma once
// Dialog controls carry their resource number as object name, so that tests and the modal
// answerer find them by number.

#include <QString>

template <class T>
T* Numbered(T* widget, int id) {
  widget->setObjectName(QString::number(id));
  return widget;
}
