"""Talvira's identification engine from Python.

An experiment is a dict in the schema of talvira-batch's experiment files, or
the path of such a file; it is read by the batch tool's own reader, so the same
values are accepted and refused, and the runs, figures and summaries are the
batch tool's own, bit for bit:

    import talvira
    r = talvira.run("experiment.json", seed=1)
    r.abs_error[-1], r.theta[-1], r["final_squared_error"]
    runs = talvira.compare("experiment.json", methods=["rls", "kaczmarz"], seed=1)
    summary = talvira.sweep("experiment.json", seeds=(1, 1000))

Runs go on the engine's threads with the interpreter's lock released; Ctrl-C
stops them at their next iteration and raises KeyboardInterrupt.
"""

from __future__ import annotations

import json
import os
from collections.abc import Iterator, Mapping, Sequence
from typing import Any, Optional, Union

import numpy  # noqa: F401  (the arrays are numpy's: without it the import fails here)

from . import _core

__all__ = ["ARRAYS", "METHODS", "ExperimentError", "Result", "compare", "merge", "run", "sweep"]

__version__: str = _core.__version__

#: The methods' keys in menu order, from the engine's method table.
METHODS: tuple = tuple(_core.method_keys())

#: The per-row arrays of every result, named as talvira-batch's CSV columns
#: (theta holds theta_1..theta_M as columns).
ARRAYS: tuple = ("k", "u", "y", "ym", "abs_error", "theta")


class ExperimentError(ValueError):
    """A refused experiment or argument.

    The message is talvira-batch's, "FIELD: PROBLEM", e.g.
    "plant.order: must be a whole number 1..3, not 4"; ``field`` names the field
    (its JSON path) or the argument at fault.
    """

    def __init__(self, message: str, field: Optional[str] = None) -> None:
        super().__init__(message)
        self.field = field


class Result(Mapping):
    """One run: numpy arrays per row and the figures talvira-batch reports.

    A mapping (and attributes) of:

    Arrays, float64, one element (row) per iteration k = 0..N, each equal to the
    column of ``talvira-batch --csv`` for the same experiment and seed:
      k, u, y, ym, abs_error: 1-D, the iteration, input u(k), plant output y(k),
          model output ym(k) and |y - ym|;
      theta: rows x M, the model's parameters as they stood before the
          iteration's update;
      plant_theta: rows x (2n + 1), the plant's parameters of each row, only
          when the experiment has plant changes (then it stands for the final
          ``plant_theta`` field, which stays in ``fields``).
    A run that ended early (an arithmetic fault) holds the rows before it.

    Fields, equal to talvira-batch's JSON object of the run (``fields`` holds
    that object as it is):
      plant_theta, model_theta: lists, the plant's and the model's parameters
          at the end (model: after the last update; None for a value that is
          not a finite number);
      iterations: the iteration index after the run, N + 1 when it completed;
      final_squared_error: (y - ym)^2 of the last iteration, None after a fault;
      seed: the seed used, so any run can be repeated;
      error, failed_at: the arithmetic fault's message and iteration, or None;
      output_error: always None here (no CSV is written);
      relative_parameter_error: ||theta_model - theta_plant|| / ||theta_plant||
          at the last iteration, over the parameters the two share;
      settled_10pct_at, settled_1pct_at: the first iteration from which that
          error stays below 10 % and 1 %, or None;
      mean_relative_parameter_error: that error's mean over the run, None
          after a fault;
      final_plant_theta: with plant changes, the plant's parameters at the end
          (plant_theta in ``fields`` is then the plant the run started with);
      plant_changes: with plant changes, per change {"at": the iteration it
          starts, "settled_10pct_after": iterations until the error stays
          below 10 % again, or None};
      method: the method's key (results of ``compare`` only);
    and any field the batch tool adds to a run's object.
    """

    def __init__(self, fields: dict, arrays: dict) -> None:
        self.fields = fields
        self._items = dict(fields)
        self._items.update(arrays)

    def __getitem__(self, key: str) -> Any:
        return self._items[key]

    def __iter__(self) -> Iterator[str]:
        return iter(self._items)

    def __len__(self) -> int:
        return len(self._items)

    def __getattr__(self, name: str) -> Any:
        try:
            return self.__dict__["_items"][name]
        except KeyError:
            raise AttributeError(name) from None

    def __dir__(self) -> list:
        return sorted(set(super().__dir__()) | set(self._items))

    def __repr__(self) -> str:
        rows = len(self._items["k"])
        shown = {key: self.fields[key] for key in ("seed", "iterations", "final_squared_error",
                                                    "error") if key in self.fields}
        return f"<talvira.Result {rows} rows {shown}>"


Experiment = Union[Mapping, str, "os.PathLike[str]"]


def _experiment_text(experiment: Experiment) -> bytes:
    """The experiment as the file's bytes: a dict written as JSON, a path read."""
    if isinstance(experiment, Mapping):
        try:
            return json.dumps(experiment, allow_nan=False).encode()
        except (TypeError, ValueError) as error:
            raise ExperimentError(f"JSON syntax: {error}", "JSON syntax") from None
    if isinstance(experiment, (str, os.PathLike)):
        with open(experiment, "rb") as file:
            return file.read()
    raise TypeError(f"experiment must be a dict or a path, not {type(experiment).__name__}")


def _seed_text(seed: Union[int, str, None]) -> Optional[str]:
    if seed is None:
        return None
    if isinstance(seed, bool) or not isinstance(seed, (int, str)):
        raise TypeError(f"seed must be an int or a str, not {type(seed).__name__}")
    return str(seed)


def _results(runs: Sequence) -> dict:
    results = {}
    for key, report, arrays, rows in runs:
        if rows < len(arrays["k"]):
            arrays = {name: array[:rows] for name, array in arrays.items()}
        results[key] = Result(json.loads(report), arrays)
    return results


def run(experiment: Experiment, seed: Union[int, str, None] = None) -> Result:
    """Runs an experiment with one method and returns its Result.

    experiment: a dict in the schema of talvira-batch's experiment files (see
        ``talvira-batch --help``), or the path of such a file. Its "method" must
        be one method (compare() runs several).
    seed: the seed of the random generator, 0..4294967295 (an int, or a str as
        the files write it, e.g. "$FFFFFFFF"); None takes the experiment's
        "seed", or a new one from the clock (the result's "seed" says which).

    Returns a Result: numpy arrays k, u, y, ym, abs_error, theta (and
    plant_theta per row with plant changes), and the fields of talvira-batch's
    JSON (plant_theta, model_theta, iterations, final_squared_error, seed,
    error, failed_at, output_error, relative_parameter_error, settled_10pct_at,
    settled_1pct_at, mean_relative_parameter_error; with plant changes
    final_plant_theta and plant_changes); see help(talvira.Result).

    An arithmetic fault is no exception: the result reports it in "error" and
    "failed_at", with the rows before it. Raises ExperimentError (a ValueError)
    for a refused experiment or argument, with talvira-batch's message;
    KeyboardInterrupt when Ctrl-C stops the run.
    """
    outcome = _core.run_methods(_experiment_text(experiment), None, _seed_text(seed), 1, False)
    return next(iter(_results(outcome["runs"]).values()))


def compare(experiment: Experiment, methods: Union[str, Sequence[str], None] = "all",
            seed: Union[int, str, None] = None, jobs: Optional[int] = None) -> dict:
    """Runs several methods on the same data and returns {method key: Result}.

    experiment: a dict in the batch file's schema, or the path of a file.
    methods: "all" (every method, in menu order: talvira.METHODS), a list of
        method keys, or None for the experiment's own "method". It stands for
        the experiment's "method" and is checked as the batch tool checks it;
        the coefficients (alpha, gamma, ...) come from the experiment.
    seed: as for run(); every method runs with this one seed, so on the same
        input and the same noise draws.
    jobs: runs at a time, on as many threads (default: the processor's cores).

    Each Result is the one run() gives for that method and seed, and its fields
    equal that method's object in talvira-batch's "methods" list (with
    "method"). Raises ExperimentError and KeyboardInterrupt as run() does.
    """
    chosen = None if methods is None else json.dumps(
        methods if isinstance(methods, str) else list(methods))
    outcome = _core.run_methods(_experiment_text(experiment), chosen, _seed_text(seed), jobs, True)
    return _results(outcome["runs"])


def sweep(experiment: Experiment, seeds: Optional[Sequence[int]] = None,
          jobs: Optional[int] = None) -> dict:
    """Repeats the experiment over consecutive seeds; returns talvira-batch's summary.

    experiment: a dict in the batch file's schema, or the path of a file.
    seeds: (first, count): the seeds first .. first + count - 1 (every method
        with every seed); None takes the experiment's "seeds".
    jobs: runs at a time, on as many threads (default: the processor's cores).

    Returns the summary as a dict, equal to what ``talvira-batch --seeds
    FIRST:COUNT`` prints: "experiment" (the file without seed/seeds), "seeds"
    (ranges), "methods" (per method: runs, failed, and count, mean, std, min,
    max, exact_sum, exact_sum_of_squares of final_squared_error and of
    relative_parameter_error). It is the same bit for bit whatever `jobs`.
    Raises ExperimentError; KeyboardInterrupt when Ctrl-C stops the sweep.
    """
    first = count = None
    if seeds is not None:
        first, count = seeds
        first = _seed_text(first)
        count = int(count)
    return json.loads(_core.sweep(_experiment_text(experiment), first, count, jobs))


def merge(summaries: Sequence[Union[Mapping, str, "os.PathLike[str]"]]) -> dict:
    """Merges summaries of sweeps over other seeds into the summary of one sweep.

    summaries: dicts returned by sweep() (or read from talvira-batch's output),
        or paths of such JSON files, of the same experiment and methods, over
        seed ranges that do not overlap.

    Returns the summary one sweep over all their seeds gives, bit for bit (as
    ``talvira-batch --merge``). Raises ExperimentError naming the summary
    ("summaries[1]" or its path) and the field that does not fit.
    """
    texts, names = [], []
    for index, summary in enumerate(summaries):
        if isinstance(summary, Mapping):
            texts.append(json.dumps(summary, allow_nan=False))
            names.append(f"summaries[{index}]")
        elif isinstance(summary, (str, os.PathLike)):
            with open(summary, encoding="utf-8") as file:
                texts.append(file.read())
            names.append(os.fspath(summary))
        else:
            raise TypeError(f"a summary must be a dict or a path, not {type(summary).__name__}")
    return json.loads(_core.merge(texts, names))

