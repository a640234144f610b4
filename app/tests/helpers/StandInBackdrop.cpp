// Stands in for Pardel in the main dialog's tests: it ends at once, as Pardel ends by itself.
int main() {
    return 0;
}
