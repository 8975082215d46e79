// An empty program that loads QtCore as quorvatex-solve does: bench_cli's second floor,
// the start-up that reading the locale's separator through Qt costs before any work.
#include <QtGlobal>

int main() {
    return qVersion() != nullptr ? 0 : 1;
}
