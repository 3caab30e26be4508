#include "ui/CTormikApp.h"

CTormikApp theApp;

int main(int argc, char* argv[]) {
    return theApp.Run(argc, argv);
}
