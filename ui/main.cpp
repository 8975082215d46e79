#include "application.h"
#include "start_up.h"
#include "unit1.h"
#include "unit2.h"

int main(int /*argc*/, char** argv) {
    TApplication application(argv[0]);
    return start_up(Form1, Form2);
}
