#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::puts("zipai: the game is being built; run the tests with ./scripts/test.sh");
    return 0;
}
