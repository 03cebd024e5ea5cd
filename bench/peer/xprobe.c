/* Starts a story program and measures it from outside, through the X server it draws on, the same way
 * for every program: when its window is first drawn, when its first dialogue line is drawn, the CPU it
 * and the X server burn while it waits for a click and while it sits in a 1.4 s pause, how long a click
 * takes to show the next step, and its peak resident memory.
 *
 *   xprobe [options] -- COMMAND ARGS...
 *     -w WxH       the window's client size; the first new mapped window of that size is taken
 *                  (without it: the first new mapped window of at least 100 x 100)
 *     -r X,Y,W,H   where the dialogue lines are, in window coordinates
 *     -k dark|light  the lines are dark on a light ground or light on a dark one
 *     -c X,Y       where to click to go on, in window coordinates
 *     -n N         dialogue steps to click through (8)
 *     -p click|stdin  how the 1.4 s pause starts: one more click after the last step, or a line "pause"
 *                  on the program's standard input (then it comes right after the idle measurement)
 *     -x PID       the X server's process id
 *     -g SECONDS   time given to each step before the next click (2.5): a step may animate
 *     -i SECONDS   how long the idle CPU is measured (5)
 *     -l FILE      the program's output goes there (default /dev/null)
 *     -s DIR       pictures of the window (PPM) are saved there: first.ppm, step-N.ppm (after the
 *                  Nth click), unchanged.ppm when a click changed nothing
 *
 * Prints "key value" lines: size, window_ms, text_ms, idle_cpu, idle_xcpu, pause_cpu, pause_xcpu,
 * hwm_kb, then one "step N ms" line per click. CPU figures are CPU seconds per wall second, from the
 * kernel's per-thread run times (nanoseconds), of the program with every descendant, and of the X server.
 * The program and its descendants are killed at the end.
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <dirent.h>
#include <errno.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static void sleepFor(double seconds)
{
    struct timespec t = {(time_t)seconds, (long)((seconds - (double)(time_t)seconds) * 1e9)};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

static void fail(const char *what)
{
    fprintf(stderr, "xprobe: %s\n", what);
    exit(2);
}

/* ---- processes ---- */

static int parentOf(int pid)
{
    char path[64], buf[512];
    snprintf(path, sizeof path, "/proc/%d/stat", pid);
    FILE *f = fopen(path, "r");
    if (!f)
        return -1;
    size_t n = fread(buf, 1, sizeof buf - 1, f);
    fclose(f);
    buf[n] = '\0';
    char *close = strrchr(buf, ')');
    int ppid = -1;
    if (close)
        sscanf(close + 2, "%*c %d", &ppid);
    return ppid;
}

/* The process and every descendant still alive. */
static int tree(int root, int *out, int max)
{
    int count = 0;
    out[count++] = root;
    DIR *d = opendir("/proc");
    if (!d)
        return count;
    int all[8192], parents[8192], n = 0;
    struct dirent *e;
    while ((e = readdir(d)) && n < 8192) {
        int pid = atoi(e->d_name);
        if (pid > 0) {
            all[n] = pid;
            parents[n++] = parentOf(pid);
        }
    }
    closedir(d);
    for (int grew = 1; grew;) {
        grew = 0;
        for (int i = 0; i < n; ++i) {
            int in = 0, parentIn = 0;
            for (int j = 0; j < count; ++j) {
                in |= out[j] == all[i];
                parentIn |= out[j] == parents[i];
            }
            if (!in && parentIn && count < max) {
                out[count++] = all[i];
                grew = 1;
            }
        }
    }
    return count;
}

/* Run time of every thread of a process, in seconds. */
static double runTime(int pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", pid);
    DIR *d = opendir(path);
    if (!d)
        return 0;
    double total = 0;
    struct dirent *e;
    while ((e = readdir(d))) {
        if (e->d_name[0] == '.')
            continue;
        char stat[320];
        snprintf(stat, sizeof stat, "/proc/%d/task/%s/schedstat", pid, e->d_name);
        FILE *f = fopen(stat, "r");
        if (!f)
            continue;
        unsigned long long ns = 0;
        if (fscanf(f, "%llu", &ns) == 1)
            total += (double)ns / 1e9;
        fclose(f);
    }
    closedir(d);
    return total;
}

static double treeRunTime(int root)
{
    int pids[256];
    int n = tree(root, pids, 256);
    double total = 0;
    for (int i = 0; i < n; ++i)
        total += runTime(pids[i]);
    return total;
}

static long treeHwmKb(int root)
{
    int pids[256];
    int n = tree(root, pids, 256);
    long total = 0;
    for (int i = 0; i < n; ++i) {
        char path[64], line[256];
        snprintf(path, sizeof path, "/proc/%d/status", pids[i]);
        FILE *f = fopen(path, "r");
        if (!f)
            continue;
        while (fgets(line, sizeof line, f)) {
            long kb;
            if (sscanf(line, "VmHWM: %ld", &kb) == 1)
                total += kb;
        }
        fclose(f);
    }
    return total;
}

static void killTree(int root)
{
    int pids[256];
    int n = tree(root, pids, 256);
    for (int i = n - 1; i >= 0; --i)
        kill(pids[i], SIGKILL);
}

/* ---- the screen ---- */

static Display *dpy;
static Window rootWindow;
static Window known[4096];
static int knownCount;

static int isKnown(Window w)
{
    for (int i = 0; i < knownCount; ++i)
        if (known[i] == w)
            return 1;
    return 0;
}

static void rememberWindows(void)
{
    Window r, p, *children = NULL;
    unsigned int n = 0;
    XQueryTree(dpy, rootWindow, &r, &p, &children, &n);
    for (unsigned int i = 0; i < n && knownCount < 4096; ++i)
        known[knownCount++] = children[i];
    if (children)
        XFree(children);
}

/* A new viewable top-level window of the wanted size, or 0. */
static Window findWindow(int wantW, int wantH, int *x, int *y, int *w, int *h)
{
    Window r, p, *children = NULL, found = 0;
    unsigned int n = 0;
    XQueryTree(dpy, rootWindow, &r, &p, &children, &n);
    for (unsigned int i = 0; i < n && !found; ++i) {
        if (isKnown(children[i]))
            continue;
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy, children[i], &a) || a.map_state != IsViewable || a.class != InputOutput)
            continue;
        int fits = wantW ? (a.width == wantW && a.height == wantH) : (a.width >= 100 && a.height >= 100);
        if (fits) {
            found = children[i];
            *x = a.x + a.border_width;
            *y = a.y + a.border_width;
            *w = a.width;
            *h = a.height;
        }
    }
    if (children)
        XFree(children);
    return found;
}

static int ignoreErrors(Display *d, XErrorEvent *e)
{
    (void)d;
    (void)e;
    return 0;
}

/* What is on the screen there (read from the root window, so whatever visual the program uses). */
static XImage *grab(int x, int y, int w, int h)
{
    return XGetImage(dpy, rootWindow, x, y, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
}

static int luminance(XImage *im, int x, int y)
{
    unsigned long px = XGetPixel(im, x, y);
    int r = (int)((px >> 16) & 0xff), g = (int)((px >> 8) & 0xff), b = (int)(px & 0xff);
    return (r * 299 + g * 587 + b * 114) / 1000;
}

/* Share of pixels that are not black. */
static double drawnShare(XImage *im)
{
    long lit = 0;
    for (int y = 0; y < im->height; ++y)
        for (int x = 0; x < im->width; ++x)
            lit += (XGetPixel(im, x, y) & 0xffffff) != 0;
    return (double)lit / ((double)im->width * im->height);
}

/* Each pixel of the text area as ink (1), clear ground (-1) or in between (0); returns the ink count.
 * A line that only changes its shade of ink (the game darkens the lines it acknowledges) changes no
 * pixel from ink to ground, so only new lines count as a change. */
static int lightInk;
static long classify(XImage *im, signed char *out)
{
    long ink = 0;
    for (int y = 0; y < im->height; ++y)
        for (int x = 0; x < im->width; ++x) {
            int l = luminance(im, x, y);
            if (lightInk)
                l = 255 - l;
            signed char c = l < 160 ? 1 : l > 220 ? -1 : 0;
            out[y * im->width + x] = c;
            ink += c == 1;
        }
    return ink;
}

static long changed(const signed char *a, const signed char *b, long n)
{
    long count = 0;
    for (long i = 0; i < n; ++i)
        count += a[i] * b[i] == -1;
    return count;
}

static void savePicture(const char *dir, const char *name, int x, int y, int w, int h)
{
    if (!dir)
        return;
    char path[1024];
    snprintf(path, sizeof path, "%s/%s.ppm", dir, name);
    XImage *im = grab(x, y, w, h);
    FILE *f = fopen(path, "wb");
    if (!im || !f)
        fail("could not save a picture");
    fprintf(f, "P6\n%d %d\n255\n", w, h);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            unsigned long p = XGetPixel(im, px, py);
            unsigned char rgb[3] = {(unsigned char)(p >> 16), (unsigned char)(p >> 8), (unsigned char)p};
            fwrite(rgb, 1, 3, f);
        }
    fclose(f);
    XDestroyImage(im);
}

/* The pointer goes there first and rests a moment, as a hand would; the click itself is the press and the
 * release sent together. Returns when the click was sent. */
static double click(int x, int y)
{
    XTestFakeMotionEvent(dpy, -1, x, y, 0);
    XSync(dpy, False);
    sleepFor(0.05);
    const double at = now();
    XTestFakeButtonEvent(dpy, 1, True, 0);
    XTestFakeButtonEvent(dpy, 1, False, 0);
    XFlush(dpy);
    return at;
}

int main(int argc, char **argv)
{
    int wantW = 0, wantH = 0, rx = 0, ry = 0, rw = 0, rh = 0, cx = -1, cy = -1, steps = 8, pauseByStdin = 0;
    int xserver = 0;
    double settle = 2.5, idleSeconds = 5;
    const char *logFile = "/dev/null", *pictures = NULL;
    int opt;
    while ((opt = getopt(argc, argv, "w:r:k:c:n:p:x:g:i:l:s:")) != -1) {
        switch (opt) {
        case 'w': sscanf(optarg, "%dx%d", &wantW, &wantH); break;
        case 'r': sscanf(optarg, "%d,%d,%d,%d", &rx, &ry, &rw, &rh); break;
        case 'k': lightInk = strcmp(optarg, "light") == 0; break;
        case 'c': sscanf(optarg, "%d,%d", &cx, &cy); break;
        case 'n': steps = atoi(optarg); break;
        case 'p': pauseByStdin = strcmp(optarg, "stdin") == 0; break;
        case 'x': xserver = atoi(optarg); break;
        case 'g': settle = atof(optarg); break;
        case 'i': idleSeconds = atof(optarg); break;
        case 'l': logFile = optarg; break;
        case 's': pictures = optarg; break;
        default: fail("unknown option");
        }
    }
    if (optind >= argc || rw <= 0 || rh <= 0 || cx < 0 || !xserver)
        fail("usage: xprobe -r X,Y,W,H -c X,Y -x XSERVER_PID [options] -- COMMAND ARGS...");

    dpy = XOpenDisplay(NULL);
    if (!dpy)
        fail("no X display");
    XSetErrorHandler(ignoreErrors);
    rootWindow = DefaultRootWindow(dpy);
    rememberWindows();

    int toChild[2];
    if (pipe(toChild) != 0)
        fail("pipe");
    const double started = now();
    pid_t child = fork();
    if (child == 0) {
        dup2(toChild[0], STDIN_FILENO);
        close(toChild[0]);
        close(toChild[1]);
        FILE *log = fopen(logFile, "w");
        if (log) {
            dup2(fileno(log), STDOUT_FILENO);
            dup2(fileno(log), STDERR_FILENO);
        }
        execvp(argv[optind], argv + optind);
        _exit(127);
    }
    close(toChild[0]);

    /* First window drawn, then first dialogue line drawn. */
    int wx = 0, wy = 0, ww = 0, wh = 0;
    Window win = 0;
    double windowAt = -1, textAt = -1;
    signed char *before = malloc((size_t)rw * rh), *after = malloc((size_t)rw * rh);
    while (textAt < 0) {
        if (now() - started > 60) {
            killTree(child);
            fail("no window or no dialogue line within 60 s");
        }
        int status;
        if (waitpid(child, &status, WNOHANG) == child)
            fail("the program ended before showing its dialogue");
        if (!win)
            win = findWindow(wantW, wantH, &wx, &wy, &ww, &wh);
        if (win && windowAt < 0) {
            XImage *im = grab(wx, wy, ww, wh);
            if (im) {
                if (drawnShare(im) >= 0.10)
                    windowAt = now();
                XDestroyImage(im);
            }
        }
        if (windowAt >= 0) {
            XImage *im = grab(wx + rx, wy + ry, rw, rh);
            if (im) {
                if (classify(im, before) >= 40)
                    textAt = now();
                XDestroyImage(im);
            }
        }
        if (textAt < 0)
            sleepFor(0.001);
    }
    printf("size %dx%d\n", ww, wh);
    printf("window_ms %.1f\n", (windowAt - started) * 1000);
    printf("text_ms %.1f\n", (textAt - started) * 1000);
    fflush(stdout);

    /* Waiting for a click: nothing of ours touches the X server meanwhile. */
    sleepFor(settle);
    savePicture(pictures, "first", wx, wy, ww, wh);
    sleepFor(0.5);
    double cpu0 = treeRunTime(child), x0 = runTime(xserver), t0 = now();
    sleepFor(idleSeconds);
    double cpu1 = treeRunTime(child), x1 = runTime(xserver), t1 = now();
    printf("idle_cpu %.5f\nidle_xcpu %.5f\n", (cpu1 - cpu0) / (t1 - t0), (x1 - x0) / (t1 - t0));
    fflush(stdout);

    if (pauseByStdin) {
        cpu0 = treeRunTime(child), x0 = runTime(xserver), t0 = now();
        if (write(toChild[1], "pause\n", 6) != 6)
            fail("could not ask for the pause");
        sleepFor(1.4);
        cpu1 = treeRunTime(child), x1 = runTime(xserver), t1 = now();
        printf("pause_cpu %.5f\npause_xcpu %.5f\n", (cpu1 - cpu0) / (t1 - t0), (x1 - x0) / (t1 - t0));
        fflush(stdout);
        sleepFor(0.5);
    }

    /* The steps: a click, then the dialogue lines change to the next step's. */
    XImage *im;
    for (int step = 1; step <= steps; ++step) {
        im = grab(wx + rx, wy + ry, rw, rh);
        classify(im, before);
        XDestroyImage(im);
        const double clicked = click(wx + cx, wy + cy);
        double shownAt = -1;
        while (shownAt < 0 && now() - clicked < 10) {
            sleepFor(0.001);
            im = grab(wx + rx, wy + ry, rw, rh);
            if (!im)
                continue;
            long ink = classify(im, after);
            if (ink >= 40 && changed(before, after, (long)rw * rh) >= 40)
                shownAt = now();
            XDestroyImage(im);
        }
        if (shownAt < 0) {
            savePicture(pictures, "unchanged", wx, wy, ww, wh);
            killTree(child);
            fail("a click did not change the dialogue within 10 s");
        }
        printf("step %d %.1f\n", step, (shownAt - clicked) * 1000);
        fflush(stdout);
        if (step == steps)
            printf("hwm_kb %ld\n", treeHwmKb(child));
        sleepFor(settle);
        char name[32];
        snprintf(name, sizeof name, "step-%d", step);
        savePicture(pictures, name, wx, wy, ww, wh);
    }

    if (!pauseByStdin) {
        sleepFor(0.5);
        XTestFakeMotionEvent(dpy, -1, wx + cx, wy + cy, 0);
        XSync(dpy, False);
        sleepFor(0.5);
        cpu0 = treeRunTime(child), x0 = runTime(xserver), t0 = now();
        click(wx + cx, wy + cy);
        sleepFor(1.4);
        cpu1 = treeRunTime(child), x1 = runTime(xserver), t1 = now();
        printf("pause_cpu %.5f\npause_xcpu %.5f\n", (cpu1 - cpu0) / (t1 - t0), (x1 - x0) / (t1 - t0));
    }
    fflush(stdout);
    killTree(child);
    waitpid(child, NULL, 0);
    XCloseDisplay(dpy);
    return 0;
}
