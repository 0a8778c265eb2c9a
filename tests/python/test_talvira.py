"""The Python module against talvira-batch: the same experiments and seeds give
the same rows and figures, bit for bit; the same files are refused with the
same messages; Ctrl-C stops runs and sweeps mid-way."""

import copy
import csv
import inspect
import json
import math
import os
import pathlib
import signal
import struct
import subprocess
import threading
import time

import numpy as np
import pytest

import talvira

BATCH = os.environ["TALVIRA_BATCH"]

# The README's example experiment.
BASE = {
    "plant": {"order": 2, "gain": 2, "time_constants": [1, 0.5, 0, 0], "step": 0.1},
    "input": "white-noise",
    "noise_level": 0.01,
    "model": {"left_order": 2, "right_order": 3},
    "method": "rls",
    "alpha": 1000,
    "gamma": 0.05,
    "lambda": 0.98,
    "drift_variance": 0.00001,
    "noise_variance": 0.0001,
    "observations": 400,
    "seed": 12345,
}
EXAMPLES = pathlib.Path(__file__).resolve().parents[2] / "examples"


def variant(**changes):
    """BASE with the changes; a change to None removes the key."""
    experiment = copy.deepcopy(BASE)
    experiment.update(changes)
    return {key: value for key, value in experiment.items() if value is not None}


# Every method of each: a difference equation, an impulse response with a step
# input, a third-order plant with given and fixed initial values, a gamma so
# large that gradient methods overflow on the way, and the tracking examples
# (a plant that jumps, one that drifts).
EXPERIMENTS = {
    "difference-equation": variant(),
    "impulse-response-step": variant(
        input="step", model={"samples": 4}, noise_level=0.1, gamma=0.2, seed=99),
    "order-3-initial-values": variant(
        plant={"order": 3, "gain": 1.5, "time_constants": [1, 0.7, 0.3, 0.2, 0, 0], "step": 0.05},
        model={"left_order": 3, "right_order": 4},
        initial_values={"values": [0.1, 0, 0, 0, 2.5, -2, 0.5], "fixed": [False, False, False, False, True, False, False]},
        gamma={"stochastic-approximation": 0.01, "kaczmarz": 0.3, "gradient-quadratic": 0.02,
               "gradient-modulus": 0.02, "simplified-quadratic": 0.02,
               "simplified-modulus": 0.02, "sign": 0.001},
        seed="$FFFFFFFF"),
    "overflow": variant(
        plant={"order": 1, "gain": 5, "time_constants": [1, 0], "step": 0.1},
        model={"samples": 3}, gamma=1e10, observations=300, seed=7),
}
for example in ("gain-and-lag-jump", "lag-drift"):
    EXPERIMENTS[example] = dict(json.loads((EXAMPLES / f"{example}.json").read_text()),
                                gamma=0.05)


def batch(*args, check=True, stdin=None):
    done = subprocess.run([BATCH, *map(str, args)], capture_output=True, text=True, input=stdin)
    if check:
        assert done.returncode in (0, 3), done.stderr
    return done


def write(tmp_path, experiment, name="experiment.json"):
    path = tmp_path / name
    path.write_text(json.dumps(experiment))
    return path


def same_json(a, b):
    """Equal as JSON texts: the same keys in the same order, -0.0 apart from 0.0,
    2 apart from 2.0."""
    return json.dumps(a) == json.dumps(b)


def bits(value):
    return struct.unpack("<Q", struct.pack("<d", value))[0]


def same_number(array_value, text):
    """CsvWriter's 17 significant digits denote every finite double exactly, so
    the value the text denotes must have the array's bits; a NaN's payload is not
    written, only its sign."""
    denoted = float(text)
    if math.isnan(denoted):
        return math.isnan(array_value) and math.copysign(1, denoted) == math.copysign(
            1, array_value)
    return bits(array_value) == bits(denoted)


def assert_rows_equal(result, csv_path):
    with open(csv_path, newline="") as file:
        rows = list(csv.reader(file))
    header, rows = rows[0], rows[1:]
    m = sum(name.startswith("theta_") for name in header)
    p = sum(name.startswith("plant_theta_") for name in header)
    assert header[:5] == ["k", "u", "y", "ym", "abs_error"]
    assert result.theta.shape == (len(rows), m)
    # The plant's parameters per row come with plant changes only, as its columns.
    per_row = isinstance(result["plant_theta"], np.ndarray)
    assert per_row == (p > 0)
    assert all(result[name].dtype == np.float64 for name in talvira.ARRAYS)
    columns = {name: result[name] for name in ("k", "u", "y", "ym", "abs_error")}
    for name in talvira.ARRAYS[:5]:
        assert len(columns[name]) == len(rows), name
    for r, row in enumerate(rows):
        values = [columns[name][r] for name in ("k", "u", "y", "ym", "abs_error")]
        values += list(result.theta[r])
        if per_row:
            values += list(result.plant_theta[r])
        for column, (value, text) in enumerate(zip(values, row)):
            assert same_number(float(value), text), (csv_path.name, r, header[column], value, text)


@pytest.mark.parametrize("name", EXPERIMENTS)
def test_every_method_equals_the_batch_tool_bit_for_bit(tmp_path, name):
    experiment = variant(**EXPERIMENTS[name])
    listed = dict(experiment, method="all")
    path = write(tmp_path, listed)
    out = tmp_path / "csv"
    out.mkdir()
    seed = 4242
    reported = json.loads(batch(path, "--csv", out, "--seed", seed).stdout)

    compared = talvira.compare(experiment, methods="all", seed=seed, jobs=2)
    assert list(compared) == [report["method"] for report in reported["methods"]]
    assert list(compared) == list(talvira.METHODS)
    for report in reported["methods"]:
        method = report["method"]
        result = compared[method]
        assert same_json(result.fields, report), method
        assert_rows_equal(result, out / f"{method}.csv")
        # One method alone: the same run, the batch tool's single-run object.
        alone = talvira.run(dict(experiment, method=method), seed=seed)
        del report["method"]
        assert same_json(alone.fields, report), method
        for array in talvira.ARRAYS:
            assert np.array_equal(alone[array], result[array], equal_nan=True), (method, array)
    if name in ("gain-and-lag-jump", "lag-drift"):
        # The plant of the last row is the one the batch tool reports at the end.
        final = compared["rls"].fields["final_plant_theta"]
        assert list(compared["rls"].plant_theta[-1]) == final
        assert compared["rls"].plant_theta[0].tolist() != final
    if name == "overflow":
        faults = {m: r["failed_at"] for m, r in compared.items() if r["error"] is not None}
        assert {"stochastic-approximation", "gradient-quadratic"} <= set(faults)


def test_an_arithmetic_fault_is_reported_with_the_rows_before_it(tmp_path):
    experiment = dict(EXPERIMENTS["overflow"], method="gradient-quadratic")
    path = write(tmp_path, experiment)
    done = batch(path, "--csv", tmp_path / "run.csv")
    assert done.returncode == 3
    result = talvira.run(path)
    assert result["error"] == "Floating point overflow"
    assert result.failed_at == 40
    assert result.final_squared_error is None and result.relative_parameter_error is None
    assert same_json(result.fields, json.loads(done.stdout))
    assert len(result.k) == 41 and result.k[-1] == 40
    assert_rows_equal(result, tmp_path / "run.csv")


def test_seed_from_the_file_the_argument_and_the_clock(tmp_path):
    path = write(tmp_path, BASE)
    assert talvira.run(path).seed == 12345
    assert talvira.run(path, seed="$10").seed == 16
    clocked = talvira.run(variant(seed=None))
    again = talvira.run(BASE, seed=clocked.seed)
    assert np.array_equal(clocked.theta, again.theta)


# Bad experiments, refused with the batch tool's message for the same file; the
# field as the message names it.
BAD_EXPERIMENTS = [
    (variant(plant={"order": 4, "gain": 2, "time_constants": [1, 0.5, 0, 0], "step": 0.1}),
     "plant.order"),
    (variant(plant={"order": 2, "gain": 2, "time_constants": [1, 0.5], "step": 0.1}),
     "plant.time_constants"),
    (variant(model={"left_order": 2, "right_order": 3, "samples": 4}), "model"),
    (variant(method="least-squares"), "method"),
    (variant(method=["rls", "rls"]), "method[1]"),
    (variant(alpha="1,5e"), "alpha"),
    (variant(observations=1.5), "observations"),
    (variant(colour="red"), "colour"),
    (variant(noise_level="1e400"), "noise_level"),
    (variant(seeds={"first": 4294967295, "count": 2}, seed=None), "seeds.count"),
    (variant(seeds={"first": 1, "count": 2}), "seeds"),
]


@pytest.mark.parametrize("experiment, field", BAD_EXPERIMENTS,
                         ids=[field for _, field in BAD_EXPERIMENTS])
def test_a_refused_experiment_raises_the_batch_tools_message(tmp_path, experiment, field):
    path = write(tmp_path, experiment)
    done = batch(path, check=False)
    assert done.returncode == 2
    message = done.stderr.strip().removeprefix("talvira-batch: ")
    for given in (experiment, path, str(path)):
        with pytest.raises(talvira.ExperimentError) as raised:
            if isinstance(experiment["method"], list):
                talvira.compare(given, methods=None)
            else:
                talvira.run(given)
        assert str(raised.value) == message
        assert raised.value.field == field
        assert isinstance(raised.value, ValueError)


def test_a_file_that_is_no_json_is_refused_as_by_the_batch_tool(tmp_path):
    path = tmp_path / "broken.json"
    path.write_text('{"plant": {"order": 2,\n "gain": }')
    done = batch(path, check=False)
    with pytest.raises(talvira.ExperimentError) as raised:
        talvira.run(path)
    assert str(raised.value) == done.stderr.strip().removeprefix("talvira-batch: ")
    assert str(raised.value).startswith("JSON syntax: line 2")


@pytest.mark.parametrize("call, field", [
    (lambda: talvira.run(BASE, seed="twelve"), "seed"),
    (lambda: talvira.run(BASE, seed=2**32), "seed"),
    (lambda: talvira.run(variant(method="all")), "method"),
    (lambda: talvira.compare(BASE, methods=["rls", 7]), "method[1]"),
    (lambda: talvira.compare(BASE, jobs=0), "jobs"),
    (lambda: talvira.sweep(BASE), "seeds"),
    (lambda: talvira.sweep(BASE, seeds=(4294967295, 2)), "seeds"),
    (lambda: talvira.run(variant(noise_level=float("nan"))), "JSON syntax"),
])
def test_a_refused_argument_names_it(call, field):
    with pytest.raises(talvira.ExperimentError) as raised:
        call()
    assert raised.value.field == field
    assert str(raised.value).startswith(field + ": ")


def test_a_sweeping_experiment_needs_a_seed_to_run_once():
    experiment = variant(seed=None, seeds={"first": 1, "count": 2})
    with pytest.raises(talvira.ExperimentError, match="^seeds: "):
        talvira.run(experiment)
    assert talvira.run(experiment, seed=1).seed == 1


@pytest.mark.parametrize("jobs", [1, 2])
def test_a_sweep_equals_the_batch_summary(tmp_path, jobs):
    experiment = variant(method=["rls", "kaczmarz", "gradient-quadratic"], observations=150,
                         gamma=8)
    path = write(tmp_path, experiment)
    summary = json.loads(batch(path, "--seeds", "1:24", "--jobs", "1").stdout)
    # Some runs of the last method overflow: failed runs are counted alike.
    assert 0 < summary["methods"][2]["failed"] < 24
    assert same_json(talvira.sweep(path, seeds=(1, 24), jobs=jobs), summary)
    in_file = variant(**dict(experiment, seed=None, seeds={"first": 1, "count": 24}))
    assert same_json(talvira.sweep(in_file, jobs=jobs), summary)


def test_merged_sweeps_equal_one_sweep_and_overlaps_are_refused(tmp_path):
    experiment = variant(method=["rls", "sign"], observations=120)
    whole = talvira.sweep(experiment, seeds=(1, 12))
    parts = [talvira.sweep(experiment, seeds=(7, 6)), talvira.sweep(experiment, seeds=(1, 6))]
    assert same_json(talvira.merge(parts), whole)
    part_file = tmp_path / "part.json"
    part_file.write_text(json.dumps(parts[1]))
    overlap = tmp_path / "overlap.json"
    overlap.write_text(json.dumps(talvira.sweep(experiment, seeds=(5, 4))))
    done = batch("--merge", part_file, overlap, check=False)
    assert done.returncode == 2
    with pytest.raises(talvira.ExperimentError) as raised:
        talvira.merge([part_file, overlap])
    assert str(raised.value) == done.stderr.strip().removeprefix("talvira-batch: ")
    with pytest.raises(talvira.ExperimentError) as raised:
        talvira.merge([parts[1], json.loads(overlap.read_text())])
    assert raised.value.field == "summaries[1]"


def engine_threads():
    return len(os.listdir("/proc/self/task"))


# A run or sweep Ctrl-C did not stop would go on for 20 s or more; stopped, it
# raises within a few hundredths of a second, or a few seconds under
# AddressSanitizer, which then also marks the run's gigabytes of arrays freed.
LONG_RUN = variant(observations=40_000_000, model={"left_order": 3, "right_order": 4})
LONG_SWEEP = variant(method="all", observations=20_000, seed=None)
DEADLINE = 10.0


@pytest.mark.parametrize("call", [
    lambda: talvira.run(LONG_RUN),
    lambda: talvira.sweep(LONG_SWEEP, seeds=(1, 3000), jobs=2),
], ids=["run", "sweep"])
def test_ctrl_c_stops_the_runs_mid_way_and_raises(call):
    before = engine_threads()
    stopped = threading.Event()
    sent = []

    def interrupt():
        # Once the engine's threads run (more than this one and the caller's).
        deadline = time.monotonic() + 30
        while engine_threads() <= before + 1 and time.monotonic() < deadline:
            if stopped.wait(0.005):
                return
        sent.append(time.monotonic())
        os.kill(os.getpid(), signal.SIGINT)

    helper = threading.Thread(target=interrupt)
    helper.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            call()
        raised = time.monotonic()
    finally:
        stopped.set()
        helper.join()
    assert sent, "the engine's threads never started"
    # Stopped mid-way: the exception comes long before the runs could have
    # ended (a Ctrl-C seen only after them would still raise, but too late).
    print(f"KeyboardInterrupt {1000 * (raised - sent[0]):.1f} ms after SIGINT")
    assert raised - sent[0] < DEADLINE
    # Every engine thread has ended: nothing keeps running after the exception.
    assert engine_threads() == before
    # And the engine is usable again.
    assert talvira.run(BASE).iterations == 401


def test_the_documentation_names_every_argument_and_field(tmp_path):
    report = json.loads(batch(write(tmp_path, BASE)).stdout)
    report.update(json.loads(batch(EXAMPLES / "lag-drift.json").stdout)["methods"][0])
    for function in (talvira.run, talvira.compare, talvira.sweep, talvira.merge):
        for argument in inspect.signature(function).parameters:
            assert argument in function.__doc__, (function.__name__, argument)
    for field in report:
        assert field in talvira.run.__doc__, field
        assert field in talvira.Result.__doc__, field
    for array in talvira.ARRAYS:
        assert array in talvira.Result.__doc__, array


def test_results_are_mappings_with_attributes():
    result = talvira.run(BASE)
    assert set(talvira.ARRAYS) <= set(result)
    assert result["theta"] is result.theta
    assert dict(result)["seed"] == 12345
    with pytest.raises(AttributeError):
        result.no_such_field
    assert result.theta.shape == (401, 5) and result.k[-1] == 400
