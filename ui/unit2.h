#pragma once

#include "form.h"

// The help window: created hidden at start-up.
class TForm2 : public TForm {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);
};

extern TForm2* Form2;
