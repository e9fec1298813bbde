/* The least a program can do for a song's information: open, read the first 1028 bytes and
   the last 128, close. Reads the file names from the list given, one a line, and prints the
   nanoseconds the loop over them took. */
#define _POSIX_C_SOURCE 200809L
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    FILE* list = fopen(argv[1], "r");
    if (!list) return 2;
    char** names = NULL;
    size_t count = 0, capacity = 0;
    char* line = NULL;
    size_t lineSize = 0;
    ssize_t length;
    while ((length = getline(&line, &lineSize, list)) > 0) {
        if (line[length - 1] == '\n') line[length - 1] = '\0';
        if (count == capacity) {
            capacity = capacity ? 2 * capacity : 1024;
            names = realloc(names, capacity * sizeof *names);
        }
        names[count++] = strdup(line);
    }
    fclose(list);

    struct timespec start, end;
    unsigned char head[1028], tail[128];
    unsigned long checksum = 0;
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (size_t i = 0; i < count; ++i) {
        int fd = open(names[i], O_RDONLY);
        if (fd < 0) return 1;
        if (read(fd, head, sizeof head) > 0) checksum += head[0];
        if (lseek(fd, -128, SEEK_END) >= 0 && read(fd, tail, sizeof tail) > 0) checksum += tail[0];
        close(fd);
    }
    clock_gettime(CLOCK_MONOTONIC, &end);
    printf("%lld %lu\n", (long long)(end.tv_sec - start.tv_sec) * 1000000000LL + (end.tv_nsec - start.tv_nsec),
           checksum);
    return 0;
}
