"""The engine's least squares (method rls) as a numpy loop, for the Python
benchmark: the model's parameters of every row, from the inputs and plant
outputs of a run saved by python-bench.sh (u.npy, y.npy), with the model
orders L, R and ALPHA given. Writes theta (rows x M) to theta.npy.

    python3 numpy_rls.py DIR L R ALPHA
"""

import sys

import numpy as np


def main():
    folder, left, right, alpha = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
    u = np.load(f"{folder}/u.npy")
    y = np.load(f"{folder}/y.npy")
    m = left + right
    rows = len(u)
    theta = np.zeros(m)
    history = np.empty((rows, m))
    p = alpha * np.eye(m)
    x = np.zeros(m)
    previous = 0.0
    for k in range(rows):
        # x = (u(k), ..., u(k-R+1), y(k-1), ..., y(k-L)), as the engine shifts it.
        x[1:right] = x[0:right - 1]
        x[0] = u[k]
        x[right + 1:m] = x[right:m - 1]
        x[right] = previous
        history[k] = theta
        e = y[k] - theta @ x
        v = p @ x
        gain = v / (1.0 + x @ v)
        p -= np.outer(gain, x @ p)
        theta = theta + gain * e
        previous = y[k]
    np.save(f"{folder}/theta.npy", history)


main()
