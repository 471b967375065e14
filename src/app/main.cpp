#include <cstdio>

int main() {
    std::puts("lampkeeper");
    return 0;
}
